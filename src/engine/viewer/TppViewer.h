#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace r08 {

class ReportRun;
class TppReport;
class TppScrollBox;

class PageModel;
class PageView;
class PrintDestination;

enum TppZoomSettingType {
    zsWholePage,   // the whole page fits the client area
    zsPageWidth,   // the page's width fits the client area
    zsPercentage,  // ZoomPercentage of the page's real size
};

// Shows the pages of a report one at a time, inside a scroll box.
//
// It shows a page model: the pages of a run it follows, as they are filled
// (from page 1, at once; paging goes through the pages so far; when the
// last page is filled the page shown stays, now with the final page
// count), or pages finished elsewhere. The report linked to it (setReport)
// is the one it prints.
// Page numbers are absolute, from 1; gotoPage below 1 goes to the first
// page and above the last page to the last one.
class TppViewer : public QWidget {
    Q_OBJECT
public:
    explicit TppViewer(QWidget* parent = nullptr);
    ~TppViewer() override;

    // The report shown, which print() prints.
    TppReport* report() const { return report_; }
    void setReport(TppReport* report);

    // Shows the pages of run as they are filled (what was shown stays until
    // its first page comes), and its progress in the status. The run is not
    // owned; its pages stay shown after it goes.
    void follow(ReportRun* run);
    // The run followed, or none.
    ReportRun* run() const;
    // Shows finished pages (none: nothing); stops following a run.
    void showPages(std::shared_ptr<const PageModel> pages);
    std::shared_ptr<const PageModel> pages() const { return pages_; }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int absolutePageNo);
    // Current page, from 1; 0 while there are no pages.
    int absolutePageNo() const { return pageNo_; }
    int pageCount() const;

    TppZoomSettingType zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(TppZoomSettingType setting);
    // Percentage of the real size; setting it selects zsPercentage.
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);

    // Progress of the run followed or of a print, or the page shown
    // ("Página 2 de 9"), saying so when the pages are incomplete (the
    // generation was cancelled).
    const QString& status() const { return status_; }

    // Prints the viewed report: a new generation of it, every event fired
    // again, for its print destination (ReportRun::printOn). The pages
    // shown stay as they are. Returns the pages printed (none when the
    // destination declined).
    std::shared_ptr<const PageModel> print();
    // Prints the pages shown as they are, with no generation (the pages of
    // an archive): the destination is asked for its job, then given the
    // pages. Returns false when it declined.
    bool printShownPages(PrintDestination& destination, const QString& documentName);

    TppScrollBox* scrollBox() const { return scrollBox_; }

    // Look: the colour around the page, the page's colour and the dead space
    // (pixels) kept around the page.
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    QColor pageColor() const { return pageColor_; }
    void setPageColor(const QColor& color);
    int deadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);

    // Scale at which the page is drawn now, in pixels per millimetre.
    double pixelsPerMm() const;

Q_SIGNALS:
    // The page shown changed (OnPageChange).
    void pageChange();
    // The status text changed (OnStatusChange).
    void statusChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void display(std::shared_ptr<const PageModel> pages);
    void showFilledPage();
    void showProgress(const ReportRun& run);
    void setStatus(const QString& status);
    void relayout();
    void updatePageStatus();

    QPointer<TppReport> report_;
    QPointer<ReportRun> run_;
    std::shared_ptr<const PageModel> pages_;
    TppScrollBox* scrollBox_;
    PageView* pageView_;
    int pageNo_ = 0;
    TppZoomSettingType zoomSetting_ = zsPageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    QColor backgroundColor_{160, 160, 160};  // button shadow grey
    QColor pageColor_{255, 255, 255};         // window colour
    int deadSpace_ = 30;
};

} // namespace r08

#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace r08 {

class TppReport;
class TppScrollBox;

class PageModel;
class PageView;

enum TppZoomSettingType {
    zsWholePage,   // the whole page fits the client area
    zsPageWidth,   // the page's width fits the client area
    zsPercentage,  // ZoomPercentage of the page's real size
};

// Shows the pages of a report one at a time, inside a scroll box.
//
// Linking a report (setReport) makes the viewer one of the report's devices:
// each printToDevices() of that report shows its new pages, from page 1, as
// they are filled. Between two pages the viewer processes the events of the
// application, so that its window answers (paging through the pages so far,
// zoom, a cancel) while the report is generated; when the last page is
// filled the page shown stays, now with the final page count.
// Page numbers are absolute, from 1; gotoPage below 1 goes to the first
// page and above the last page to the last one.
class TppViewer : public QWidget {
    Q_OBJECT
public:
    explicit TppViewer(QWidget* parent = nullptr);
    ~TppViewer() override;

    TppReport* report() const { return report_; }
    void setReport(TppReport* report);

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

    // Progress of the linked report, or the page shown ("Página 2 de 9"),
    // saying so when the pages are incomplete (the generation was cancelled).
    const QString& status() const { return status_; }

    // Prints the viewed report: generates it again on the printer.
    void print();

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
    void showPages(std::shared_ptr<const PageModel> pages);
    void showFilledPage();
    void setStatus(const QString& status);
    void relayout();
    void updatePageStatus();

    QPointer<TppReport> report_;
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

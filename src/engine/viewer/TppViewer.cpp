/*
 * Shows a page model one page at a time inside a scroll box, and can follow a ReportRun whose
 * model grows as pages fill. pages_ and pageNo_ are the shared state: display swaps the model and
 * goes to page 1, and gotoPage hands the page to the PageView, rescales, scrolls to the top,
 * refreshes the status and sends pageChange. relayout turns the zoom setting, the area size and
 * the page size into pixels per mm.
 */
#include "TppViewer.h"

#include "Error.h"
#include "PageModel.h"
#include "PageView.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "TppReport.h"
#include "TppScrollBox.h"

#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace r08 {

TppViewer::TppViewer(QWidget* parent)
    : QWidget(parent)
    , scrollBox_(new TppScrollBox(this))
    , pageView_(new PageView)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox_);
    scrollBox_->setWidget(pageView_);
    scrollBox_->setBackgroundRole(QPalette::Dark);
    setBackgroundColor(backgroundColor_);
    // Runs before any pages exist, so the scale comes from the 297 by 210 mm default size in
    // relayout.
    relayout();
}

TppViewer::~TppViewer() = default;

void TppViewer::setReport(TppReport* report) { report_ = report; }

ReportRun* TppViewer::run() const { return run_; }

int TppViewer::pageCount() const { return pages_ ? pages_->pageCount() : 0; }

void TppViewer::follow(ReportRun* run)
{
    // Drops only this viewer's connections, so a run it followed before can no longer replace the
    // pages.
    if (run_)
        disconnect(run_, nullptr, this, nullptr);
    run_ = run;
    if (!run_) {
        updatePageStatus();
        return;
    }
    connect(run_, &ReportRun::pageFilled, this, &TppViewer::showFilledPage);
    connect(run_, &ReportRun::statusChange, this, [this] { showProgress(*run_); });
    connect(run_, &ReportRun::finished, this, [this] { display(run_->pages()); });
    // The pages shown stay until the run's first page comes.
    if (run_->pages() && run_->pages()->pageCount() > 0)
        display(run_->pages());
}

void TppViewer::showPages(std::shared_ptr<const PageModel> pages)
{
    // Without this, the followed run's next pageFilled or finished would replace these pages.
    follow(nullptr);
    display(std::move(pages));
}

void TppViewer::showFilledPage()
{
    // After the first page the run keeps filling the model already shown, so later pages only
    // refresh the page count in the status.
    if (pages_ != run_->pages())
        display(run_->pages());  // the first page: shown at once
    else
        updatePageStatus();
}

void TppViewer::showProgress(const ReportRun& run)
{
    if (!run.status().isEmpty())
        setStatus(run.status());
    else
        updatePageStatus();
}

void TppViewer::display(std::shared_ptr<const PageModel> pages)
{
    if (pages && pages == pages_) {
        // The pages shown while they were filled, now complete: the page
        // shown stays, drawn again with the final page count.
        pageView_->update();
        updatePageStatus();
        return;
    }
    pages_ = std::move(pages);
    // Zeroed so that gotoPage(1) is not taken for the page already shown.
    pageNo_ = 0;
    gotoPage(1);
    // gotoPage does nothing on an empty model, so the view is emptied and pageChange is sent here.
    if (pageCount() == 0) {
        pageView_->showPage(nullptr, 0);
        relayout();
        updatePageStatus();
        Q_EMIT pageChange();
    }
}

void TppViewer::firstPage() { gotoPage(1); }
void TppViewer::priorPage() { gotoPage(pageNo_ - 1); }
void TppViewer::nextPage() { gotoPage(pageNo_ + 1); }
void TppViewer::lastPage() { gotoPage(pageCount()); }

void TppViewer::gotoPage(int absolutePageNo)
{
    const int count = pageCount();
    if (count == 0)
        return;
    // Numbers are clamped: nextPage on the last page targets the same page and returns without a
    // signal.
    const int target = std::clamp(absolutePageNo, 1, count);
    if (target == pageNo_)
        return;
    pageNo_ = target;
    pageView_->showPage(pages_, pageNo_);
    relayout();
    scrollBox_->verticalScrollBar()->setValue(0);
    updatePageStatus();
    Q_EMIT pageChange();
}

void TppViewer::setZoomSetting(TppZoomSettingType setting)
{
    zoomSetting_ = setting;
    relayout();
}

void TppViewer::setZoomPercentage(int percentage)
{
    zoomPercentage_ = std::max(1, percentage);
    zoomSetting_ = zsPercentage;
    relayout();
}

std::shared_ptr<const PageModel> TppViewer::print()
{
    if (!report_)
        return nullptr;
    // A local run prints its own generation while the shown pages stay; its status appears here
    // until it is destroyed on return.
    const std::shared_ptr<PrintDestination> destination = report_->destinationToPrintOn();
    ReportRun printing(*report_);
    connect(&printing, &ReportRun::statusChange, this, [this, &printing] { showProgress(printing); });
    return printing.printOn(*destination);
}

bool TppViewer::printShownPages(PrintDestination& destination, const QString& documentName)
{
    // No pages throws, so false means only that the destination declined the job.
    if (pageCount() == 0)
        throw Error(QStringLiteral("Não há páginas para imprimir."));
    const std::unique_ptr<PrintJob> job = destination.beginJob(documentName);
    if (!job)
        return false;
    try {
        job->write(pages_, [this](int page, int lastPage) { setStatus(printingStatus(page, lastPage)); });
    } catch (...) {
        // The page status comes back even when writing fails, then the error goes on.
        updatePageStatus();
        throw;
    }
    updatePageStatus();
    return true;
}

void TppViewer::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    QPalette palette = scrollBox_->palette();
    palette.setColor(QPalette::Dark, color);
    palette.setColor(QPalette::Window, color);
    scrollBox_->setPalette(palette);
    scrollBox_->viewport()->setAutoFillBackground(true);
    pageView_->setColors(backgroundColor_, pageColor_);
}

void TppViewer::setPageColor(const QColor& color)
{
    pageColor_ = color;
    pageView_->setColors(backgroundColor_, pageColor_);
}

void TppViewer::setDeadSpace(int pixels)
{
    deadSpace_ = std::max(0, pixels);
    relayout();
}

double TppViewer::pixelsPerMm() const { return pageView_->pixelsPerMm(); }

void TppViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TppViewer::relayout()
{
    const QSizeF page = pages_ && pageNo_ > 0 ? pages_->page(pageNo_).size : QSizeF(297, 210);
    // Pixels per mm at 100 %: 96 logical dpi give 3.78, so 150 % gives 5.67.
    const double realSize = logicalDpiX() / 25.4;
    const int frame = 2 * deadSpace_;
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize area = scrollBox_->size();
    double scale = realSize * zoomPercentage_ / 100.0;
    if (zoomSetting_ == zsPageWidth) {
        // Fits the width; if the page is then taller than the area, the vertical bar that appears
        // takes its width off: 780 px for 210 mm gives 3.71, then (780 - 16) / 210 = 3.64 for a 16
        // px bar.
        scale = (area.width() - frame) / page.width();
        if (page.height() * scale + frame > area.height())
            scale = (area.width() - frame - scrollBarExtent) / page.width();
    } else if (zoomSetting_ == zsWholePage) {
        // The smaller of the two fits shows the whole page.
        scale = std::min((area.width() - frame) / page.width(), (area.height() - frame) / page.height());
    }
    // An area smaller than the dead space gives zero or a negative scale, so 0.05 px per mm is the
    // floor.
    pageView_->setScale(std::max(scale, 0.05), deadSpace_);
}

void TppViewer::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChange();
}

void TppViewer::updatePageStatus()
{
    if (pageCount() == 0)
        setStatus(QString());
    else if (!pages_->complete())
        setStatus(QStringLiteral("Página %1 de %2 (relatório incompleto: geração cancelada)").arg(pageNo_).arg(pageCount()));
    else
        setStatus(QStringLiteral("Página %1 de %2").arg(pageNo_).arg(pageCount()));
}

} // namespace r08

#include "ReportRun.h"

#include "Error.h"
#include "Fiber.h"
#include "FillContext.h"
#include "PageModel.h"
#include "PrintDestination.h"
#include "ReportFiller.h"
#include "TextMeasurer.h"
#include "TppReport.h"

#include <QTimer>

#include <set>

namespace r08 {

namespace {

// A report's bands, calcs and pipelines keep their place while a run walks
// them, so two runs may not fill one report at the same time (a print
// started while a preview is still filling, say). The runs of the thread
// note here the reports they are filling.
class FillingMark {
public:
    explicit FillingMark(const TppReport& report) : report_(report)
    {
        if (!reports().insert(&report_).second)
            throw Error(QStringLiteral("O relatório já está sendo gerado."));
    }
    ~FillingMark() { reports().erase(&report_); }
    FillingMark(const FillingMark&) = delete;
    FillingMark& operator=(const FillingMark&) = delete;

private:
    static std::set<const TppReport*>& reports()
    {
        thread_local std::set<const TppReport*> beingFilled;
        return beingFilled;
    }

    const TppReport& report_;
};

QString nameOf(const TppReport& report)
{
    return report.documentName().isEmpty() ? report.objectName() : report.documentName();
}

} // namespace

ReportRun::ReportRun(TppReport& report, QObject* parent)
    : QObject(parent)
    , report_(report)
{
}

ReportRun::~ReportRun() { unwind(); }

bool ReportRun::isRunning() const { return fiber_ && !finished_; }

bool ReportRun::isWhole() const { return finished_ && !error_ && pages_ && pages_->complete(); }

void ReportRun::start()
{
    if (fiber_)
        return;
    begin();
    stepping_ = true;
    scheduleStep();
}

void ReportRun::begin()
{
    fiber_ = std::make_unique<Fiber>([this] { fill(); });
    Q_EMIT report_.runStarted(this);
}

std::shared_ptr<const PageModel> ReportRun::finish()
{
    if (!fiber_)
        begin();
    if (fiber_->running())
        throw Error(QStringLiteral("O relatório não pode ser concluído de dentro da sua própria geração."));
    stepping_ = false;
    if (!finished_)
        resumeFill();
    if (error_)
        std::rethrow_exception(error_);
    return pages_;
}

void ReportRun::cancel()
{
    if (!finished_)
        cancelRequested_ = true;
}

std::shared_ptr<const PageModel> ReportRun::printOn(PrintDestination& destination)
{
    if (!beginPrint(destination))
        return nullptr;  // the user declined to print
    const std::shared_ptr<const PageModel> pages = finish();
    return pages->complete() ? pages : nullptr;
}

bool ReportRun::startPrinting(PrintDestination& destination)
{
    if (!beginPrint(destination))
        return false;  // the user declined to print
    start();
    return true;
}

// The job is asked for before anything is filled, and then starts on each
// page as soon as it is filled.
bool ReportRun::beginPrint(PrintDestination& destination)
{
    if (fiber_)
        throw Error(QStringLiteral("Uma geração do relatório imprime uma vez só, desde o início."));
    printJob_ = destination.beginJob(nameOf(report_));
    return printJob_ != nullptr;
}

void ReportRun::writeOn(PrintJob& job)
{
    writing_ = true;
    try {
        job.write(pages_, [this](int page, int lastPage) { setStatus(printingStatus(page, lastPage)); });
    } catch (...) {
        writing_ = false;
        setStatus(QString());
        throw;
    }
    writing_ = false;
    setStatus(QString());
}

// The fill of a print is over: whole, its pages go to the job; cancelled
// or failed, the job is dropped and prints nothing.
void ReportRun::writePrint()
{
    const std::unique_ptr<PrintJob> job = std::move(printJob_);
    if (error_ || !pages_ || !pages_->complete())
        return;
    try {
        writeOn(*job);
    } catch (...) {
        error_ = std::current_exception();
    }
}

// Runs on the fiber's stack. A cancel ends it at a page's end with the
// pages so far; an error leaves it and reaches the one who resumed it.
void ReportRun::fill()
{
    const FillingMark mark(report_);
    pages_ = std::make_shared<PageModel>();
    FillContext context{report_, *pages_, TextMeasurer::instance(), QDateTime::currentDateTime(), {},
                        ProgressGuard(nameOf(report_))};
    context.pageFilled = [this] { return pageDone(); };
    context.pageCompleted = [this, &context](int pageIndex) {
        if (printJob_)
            printJob_->pageFilled(*pages_, pageIndex, context.pageCountTexts.itemsOn(pageIndex));
    };
    context.status = [this](const QString& status) { setStatus(status); };
    pages_->setPrintDateTime(context.printTime);
    if (report_.beforePrint())
        report_.beforePrint()(&report_);
    try {
        ReportFiller(context, report_).fillMain(report_);
    } catch (const FillStopped&) {
        pages_->setComplete(false);
    }
    context.pageCountTexts.patch(*pages_, context.measurer);
    if (report_.runDescriber())
        pages_->setDescription(report_.runDescriber()(*pages_));
    pages_->finish();
}

// A page of the main report is complete. A run filled from the event loop
// hands it over here, and goes on at the next turn.
bool ReportRun::pageDone()
{
    if (stepping_)
        fiber_->suspend();
    return !cancelRequested_;
}

void ReportRun::scheduleStep()
{
    if (stepScheduled_)
        return;
    stepScheduled_ = true;
    QTimer::singleShot(0, this, &ReportRun::step);
}

void ReportRun::step()
{
    stepScheduled_ = false;
    if (finished_ || !stepping_)
        return;
    resumeFill();
    if (!finished_)
        scheduleStep();
}

void ReportRun::resumeFill()
{
    try {
        fiber_->resume();
    } catch (...) {
        error_ = std::current_exception();
    }
    if (pages_ && pages_->pageCount() > pagesAnnounced_) {
        pagesAnnounced_ = pages_->pageCount();
        Q_EMIT pageFilled();
    }
    if (!fiber_->finished())
        return;
    if (printJob_)
        writePrint();
    finished_ = true;
    setStatus(QString());
    Q_EMIT finished();
}

void ReportRun::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChange();
}

// A fill left between two pages is let run to its stop, so that every
// frame on its stack is unwound and what it holds is released. Nobody is
// left to hear how it ends.
void ReportRun::unwind()
{
    if (!fiber_ || finished_ || !fiber_->started())
        return;
    if (fiber_->running()) {
        // Destroyed from inside its own fill: its stack is the one in use
        // and must stay.
        (void)fiber_.release();
        return;
    }
    cancelRequested_ = true;
    stepping_ = false;
    const QSignalBlocker quiet(this);
    try {
        fiber_->resume();
    } catch (...) {
        // The run is going away: an error of its last steps has no reader.
    }
}

} // namespace r08

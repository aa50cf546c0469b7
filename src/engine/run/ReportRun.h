#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>

namespace r08 {

class Fiber;
class PageModel;
class PrintDestination;
class PrintJob;
class TppReport;

// One generation of a report: the fill of its pages from its pipelines,
// every event fired (the report's BeforePrint once, each band's as it is
// laid out), its progress text, its cancellation, the page model as it
// grows and the final page count written into every page.
//
// The report is the definition and stays passive; a run reads it and may
// not outlive it. A report is filled by one run at a time: a second run
// while another one fills the same report is refused.
//
// A run fills in one of two ways:
//
//  - start(): from the event loop, one page per turn. The page model grows
//    page by page (pageFilled), the window stays responsive between pages,
//    and finished() tells when it is over. The run never re-enters the
//    event loop itself.
//  - finish(): at once, before returning (printing, scripts, tests). It
//    also completes a run that start() began.
//
//     ReportRun run(report);
//     const auto pages = run.finish();
//
//     auto* run = new ReportRun(report, viewer);   // a viewer follows it
//     viewer->follow(run);
//     run->start();
//
// Printing is always a generation of its own for the printer (printOn, or
// startPrinting from the event loop), never the pages some other run has
// shown.
class ReportRun : public QObject {
    Q_OBJECT
public:
    explicit ReportRun(TppReport& report, QObject* parent = nullptr);
    // A fill still under way is stopped first, its work undone as after a
    // cancel.
    ~ReportRun() override;

    TppReport& report() const { return report_; }

    // Begins filling from the event loop; the first page comes at the
    // first turn. Nothing happens when the run has begun already.
    void start();
    // Fills what is left before returning and returns the pages; rethrows
    // the error that ended the fill.
    std::shared_ptr<const PageModel> finish();
    // Stops the fill at the end of the page being filled: the pages so far
    // stay, marked incomplete. A started run stops at its next turn; a run
    // that is over is left as it is.
    void cancel();
    // Generates the whole report on a fresh run and prints it on the
    // destination: the destination is asked for its job first (declined:
    // nothing is generated), then every page is filled, every event fired,
    // and the pages are written once the last one is filled. Returns the
    // pages printed, or none when the destination declined (or a cancel
    // stopped the fill: then nothing is printed).
    std::shared_ptr<const PageModel> printOn(PrintDestination& destination);
    // The same print filled from the event loop, as start() fills (a window
    // stays responsive and the user may cancel): the destination is asked
    // for its job now (declined: returns false, nothing is generated), the
    // pages are written once the last one is filled, and finished() tells
    // when it is over. A cancel during the fill prints nothing; what ended
    // it with an error is error().
    bool startPrinting(PrintDestination& destination);

    // Begun and not over yet.
    bool isRunning() const;
    // Over: whole, cancelled or failed.
    bool isFinished() const { return finished_; }
    // Over with every page filled.
    bool isWhole() const;
    // The filled pages are being written on the print job (the fill is
    // over; a cancel no longer stops anything).
    bool isWriting() const { return writing_; }

    // The pages so far (the last one complete), then all of them; none
    // before the first page.
    std::shared_ptr<const PageModel> pages() const { return pages_; }
    // What the run does now ("Gerando página 3...", "Imprimindo página 2 de
    // 9..."); empty once it is over.
    const QString& status() const { return status_; }
    // What ended the fill with an error, or none.
    std::exception_ptr error() const { return error_; }

Q_SIGNALS:
    // pages() holds one more complete page.
    void pageFilled();
    // status() changed.
    void statusChange();
    // The run is over (whole, cancelled or failed); pages() holds the
    // final pages, each with the final page count.
    void finished();

private:
    void begin();
    void fill();
    void step();
    void scheduleStep();
    bool pageDone();
    void resumeFill();
    void setStatus(const QString& status);
    bool beginPrint(PrintDestination& destination);
    void writeOn(PrintJob& job);
    void writePrint();
    void unwind();

    TppReport& report_;
    std::unique_ptr<Fiber> fiber_;
    std::shared_ptr<PageModel> pages_;
    QString status_;
    std::exception_ptr error_;
    // The job a print prints on, told of each page as it is filled, until
    // it is written (or dropped).
    std::unique_ptr<PrintJob> printJob_;
    int pagesAnnounced_ = 0;
    bool stepping_ = false;
    bool stepScheduled_ = false;
    bool cancelRequested_ = false;
    bool finished_ = false;
    bool writing_ = false;
};

} // namespace r08

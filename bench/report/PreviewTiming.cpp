/*
 * Times one report preview the way a user gets it. PreviewRun opens the filled report window once
 * through ReportRunner and keeps it between previews. preview() starts a clock and clicks
 * "Visualiza". While the click is handled, signal connections stamp three things: the end of the
 * run, each chamber's request for its lots, and the lots dataset opening. An application-wide
 * event filter stamps page 1's first paint. The preview dialog is closed once both the run end and
 * the first paint are stamped, and the figures are read when the click returns.
 */
#include "PreviewTiming.h"

#include "ClientDataSet.h"
#include "Error.h"
#include "Field.h"
#include "GlobalLibrary.h"
#include "PageModel.h"
#include "PageView.h"
#include "PreviewForm.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ReportDataSets.h"
#include "ReportRun.h"
#include "ReportRunner.h"
#include "RunnerOptions.h"
#include "SpeedButton.h"
#include "TppReport.h"
#include "TppViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace r08::bench {

namespace {

// Thirty seconds after the run ends the preview is closed even if no page was ever painted.
constexpr int kPaintGraceMs = 30000;

// Watches every event of the application for the preview's page surface
// being painted with a page to show.
class FirstPaintWatcher : public QObject {
public:
    // Installed on the application object so it sees the events of every object. The destructor
    // removes it, so no paint after preview() returns reaches the callback.
    explicit FirstPaintWatcher(std::function<void()> onPaint) : onPaint_(std::move(onPaint))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaintWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts only a paint of a PageView while the preview global exists and its viewer already
        // has a page. It returns false so the paint still happens.
        if (event->type() == QEvent::Paint && qobject_cast<PageView*>(watched) && CF_Preview7
            && CF_Preview7->ppViewer1->pageCount() > 0)
            onPaint_();
        return false;
    }

private:
    std::function<void()> onPaint_;
};

} // namespace

// The runner gets the same arguments as r08-report. A non-empty chamber list goes in comma-joined,
// e.g. {"1901","2901"} becomes "1901,2901".
PreviewRun::PreviewRun(const QString& settingsFile, const QString& day, const QStringList& camaras)
{
    QStringList arguments{"--settings", settingsFile, "--line", "1", "--date", day, "--pdf", "unused.pdf"};
    if (!camaras.isEmpty())
        arguments << "--camaras" << camaras.join(u',');
    runner_ = std::make_unique<runner::ReportRunner>(runner::parseOptions(arguments));
    window_ = &runner_->openFilledWindow();
}

// The window goes first; the connection is closed so that the next run may
// open it on another database.
PreviewRun::~PreviewRun()
{
    runner_.reset();
    Global_Library->DBXConnection->close();
}

PreviewFigures PreviewRun::preview()
{
    TF_RMapeamentoCamaraResfriamentoV6& window = *window_;
    TppReport& report = *window.ppRel;
    PreviewFigures figures;
    QElapsedTimer clock;
    const auto now = [&] { return clock.nsecsElapsed() / 1e6; };
    // -1 means not yet stamped; closeWhenDone and the check after the click rely on it.
    double firstPage = -1, whole = -1, chamberAsked = 0;
    std::shared_ptr<const PageModel> pages;

    // The reject is queued with the dialog as its context, so Qt drops it if the dialog is
    // destroyed first.
    const auto closePreview = [](int delayMs) {
        if (CF_Preview7)
            QTimer::singleShot(delayMs, CF_Preview7, [] { CF_Preview7->reject(); });
    };
    // Whichever of the two stamps comes second triggers the close.
    const auto closeWhenDone = [&] {
        if (firstPage >= 0 && whole >= 0)
            closePreview(0);
    };
    // The last page is filled when the preview's run ends; a progressive
    // preview may paint page 1 long before.
    QObject context;
    QObject::connect(&report, &TppReport::runStarted, &context, [&](ReportRun* run) {
        QObject::connect(run, &ReportRun::finished, &context, [&, run] {
            whole = now();
            pages = run->pages();
            closeWhenDone();
            // A preview that never paints its page must not hang the benchmark.
            closePreview(kPaintGraceMs);
        });
    });
    // Each chamber's header stores when it asked for its data and the ID_CAMARA of the current
    // summary record. The afterOpen handler below adds the time since that ask to chamberWaitMs.
    QObject::connect(&window, &TF_RMapeamentoCamaraResfriamentoV6::chamberLoading, &context, [&] {
        chamberAsked = now();
        figures.chambers.push_back(
            window.DataSets->cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asInteger());
    });
    QObject::connect(window.DataSets->cds_classificado, &TDataSet::afterOpen, &context,
                     [&] { figures.chamberWaitMs += now() - chamberAsked; });
    const FirstPaintWatcher watcher([&] {
        if (firstPage < 0) {
            firstPage = now();
            closeWhenDone();
        }
    });

    clock.start();
    window.B_Visualiza->click();
    runner_->failOnErrorMessage();
    if (firstPage < 0 || whole < 0)
        throw Error(QStringLiteral("a visualização fechou sem mostrar a primeira página"));
    // pages is set in the same handler as whole, so it is non-null once whole ≥ 0.
    figures.pages = pages->pageCount();
    figures.pageModelBytes = static_cast<double>(pages->approximateBytes());
    figures.firstPageMs = firstPage;
    figures.wholeMs = whole;
    return figures;
}

} // namespace r08::bench

#include "PrintProgressWindow.h"

#include "FormStyle.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "TppReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r08 {

namespace {

constexpr int kPaintEveryMs = 100;

} // namespace

std::shared_ptr<const PageModel> PrintProgressWindow::print(TppReport& report, QWidget* over)
{
    const std::shared_ptr<PrintDestination> destination = report.destinationToPrintOn();
    ReportRun run(report);
    if (!run.startPrinting(*destination))
        return nullptr;
    PrintProgressWindow window(run, over);
    connect(&run, &ReportRun::finished, &window, [&window] { window.done(QDialog::Accepted); });
    window.exec();
    if (run.error())
        std::rethrow_exception(run.error());
    return run.isWhole() ? run.pages() : nullptr;
}

PrintProgressWindow::PrintProgressWindow(ReportRun& run, QWidget* over)
    : QDialog(over, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , run_(run)
{
    setObjectName(QStringLiteral("PrintProgressWindow"));
    setWindowTitle(QStringLiteral("Imprimindo"));
    setFont(formFont(8));
    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setMinimumWidth(300);
    B_Cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Cancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Status);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    connect(B_Cancela, &QPushButton::clicked, this, [this] { cancel(); });
    connect(&run_, &ReportRun::statusChange, this, [this] { showStatus(); });
    showStatus();
}

// The pages fill between turns of the event loop, where the new status is
// painted; they are sent without one, so there the status is painted at once,
// a few times a second.
void PrintProgressWindow::showStatus()
{
    if (cancelled_ && !run_.isFinished())
        L_Status->setText(QStringLiteral("Cancelando a impressão..."));
    else if (!run_.status().isEmpty())
        L_Status->setText(run_.status());
    B_Cancela->setEnabled(cancellable());
    if (run_.isWriting() && isVisible() && (!lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintEveryMs)) {
        repaint();
        lastPaint_.start();
    }
}

// Until the pages are being sent: a printer half-fed would be worse than a
// print let run to its end.
bool PrintProgressWindow::cancellable() const { return !cancelled_ && !run_.isWriting() && !run_.isFinished(); }

void PrintProgressWindow::cancel()
{
    if (!cancellable())
        return;
    cancelled_ = true;
    run_.cancel();
    showStatus();
}

// Esc and the title bar's close cancel the print; the window closes when
// the run is over.
void PrintProgressWindow::reject()
{
    cancel();
}

} // namespace r08

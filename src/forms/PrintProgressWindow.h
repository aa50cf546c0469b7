#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QLabel;
class QPushButton;

namespace r08 {

class PageModel;
class ReportRun;
class TppReport;

// A report printed from a window (the report window's "Imprime", the
// preview's): once the print dialog is answered, a
// small modal window over it says what the print does ("Gerando página
// 3...", "Imprimindo página 2 de 9...") and offers "&Cancela" (also Esc and
// the title bar's close) while the pages fill. The pages fill from the event
// loop, so the windows keep painting on a long print; a print cancelled
// while it fills sends nothing. Once the pages are sent to the printer or
// file, that last step runs to its end.
//
//     const auto printed = PrintProgressWindow::print(report, window);
class PrintProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Prints the report on its print destination, whatever its device (a
    // report shown in the preview prints too), with this window over `over`
    // until the print is over. Returns
    // the pages printed; none when the destination declined or the user
    // cancelled. Throws what ended the print with an error.
    static std::shared_ptr<const PageModel> print(TppReport& report, QWidget* over);

    QLabel* L_Status;
    QPushButton* B_Cancela;

protected:
    void reject() override;

private:
    PrintProgressWindow(ReportRun& run, QWidget* over);
    void showStatus();
    bool cancellable() const;
    void cancel();

    ReportRun& run_;
    bool cancelled_ = false;
    QElapsedTimer lastPaint_;
};

} // namespace r08

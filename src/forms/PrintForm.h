#pragma once

#include "Events.h"
#include "GlobalForm.h"

#include <memory>

class QAction;
class QMenu;
class QPrintDialog;
class QPrinter;

namespace r08 {

class TSpeedButton;
class TppReport;

// Base of the report windows: the tool-bar commands preview ("&Visualiza"),
// print ("&Imprime") and exit ("&Sair"), the same commands in a popup menu,
// a print dialog, Preview, which shows a report in the preview window, and
// Print, which prints one while showing how far it is.
//
// A derived window says what preview and print mean by overriding
// B_VisualizaClick and B_ImprimeClick, or by assigning EventoVisualizaFilho
// and EventoImprimeFilho in its constructor (one handler may serve both
// buttons: it receives the clicked button as Sender). The buttons run them
// through a guard: the focused control first loses the focus (its exit
// handler runs before the command), a command that arrives while another one
// runs is dropped without a word (also from inside a modal preview or a
// print that processes events), and an error the handler raises is shown in
// the error box after the guard is released.
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Print_Form7(QWidget* parent = nullptr);
    ~TCF_Print_Form7() override;

    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    QWidget* Template_Separator2;
    TSpeedButton* B_Sair;

    QMenu* Print_PopupMenu;
    QAction* Visualiza1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;

    // The print dialog, with the page range offered; made on first use.
    QPrintDialog* PrintDialog1();

    // A preview or print command is running.
    bool BotaoClicado = false;
    // The handlers that the guarded preview and print commands call.
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;

    // Shows Report in a preview window, modally, and releases the window
    // when it closes, also when the preview ends with an error.
    void Preview(QObject* Sender, TppReport& Report);
    // Prints Report on its print destination, with the print's progress
    // and its cancel in a window over this one (PrintProgressWindow).
    void Print(QObject* Sender, TppReport& Report);

    // What preview and print do; nothing in the base.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Visualiza1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void B_ConfiguraClick(QObject* Sender);
    void ToolButton6Click(QObject* Sender);

protected:
    void FormCreate(QObject* Sender);

private:
    void buildButtons();
    void buildPopupMenu();
    void runGuarded(QObject* Sender, const TNotifyEvent& handler);

    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};

} // namespace r08

/*
 * Builds the base report window: its tool-bar buttons and popup menu, the guard that runs the
 * preview and print commands, the modal preview and the print dialog. The constructor builds the
 * buttons and menu before FormCreate, which connects the preview and print buttons to runGuarded.
 * The popup items only click the buttons, so they pass the same guard. The print dialog and its
 * printer are made together on first use and kept for the window's life.
 */
#include "PrintForm.h"

#include "ErrorBox.h"
#include "Glyphs.h"
#include "PopupMenu.h"
#include "PreviewForm.h"
#include "PrintProgressWindow.h"
#include "SpeedButton.h"
#include "ToolBar.h"

#include <QAction>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace r08 {

namespace {

constexpr QSize kButtonSize(65, 26);
constexpr int kGlyphSize = 12;
constexpr int kDividerWidth = 8;

} // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent) : TCF_Global_Form7(parent)
{
    // With CustomizeWindowHint, the frame shows only the listed hints: a title, a system menu and
    // a close button, with no minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Relatorio"));
    setClientSize(481, 199);
    buildButtons();
    buildPopupMenu();
    // Must follow buildButtons: FormCreate connects B_Visualiza and B_Imprime, which are created
    // there.
    FormCreate(this);
}

TCF_Print_Form7::~TCF_Print_Form7()
{
    delete printDialog_;  // before the printer it works on
}

void TCF_Print_Form7::buildButtons()
{
    B_Visualiza = TSpeedButton::command(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                        QStringLiteral("Exibir o relatório em vídeo"),
                                        glyphIcon(Glyph::Preview, kGlyphSize), kGlyphSize);
    B_Imprime = TSpeedButton::command(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                      QStringLiteral("Imprimir o relatório"),
                                      glyphIcon(Glyph::Print, kGlyphSize), kGlyphSize);
    B_Sair = TSpeedButton::command(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                   QStringLiteral("Fechar a janela"),
                                   glyphIcon(Glyph::Exit, kGlyphSize), kGlyphSize);
    ToolBar1->addControl(B_Visualiza, kButtonSize);
    ToolBar1->addControl(B_Imprime, kButtonSize);
    // The divider is 8 wide and as tall as a button (26).
    Template_Separator2 = ToolBar1->addSpace(kDividerWidth, kButtonSize.height());
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    ToolBar1->addControl(B_Sair, kButtonSize);
    // Exit bypasses the guard, so it still works while a preview or print command runs.
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
}

void TCF_Print_Form7::buildPopupMenu()
{
    Print_PopupMenu = new QMenu(this);
    Print_PopupMenu->setObjectName(QStringLiteral("Print_PopupMenu"));
    Visualiza1 = addMenuItem(Print_PopupMenu, QStringLiteral("Visualiza1"),
                              QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_I));
    Imprime1 = addMenuItem(Print_PopupMenu, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = Print_PopupMenu->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    Sair1 = addMenuItem(Print_PopupMenu, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                         QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Visualiza1, &QAction::triggered, this, [this] { Visualiza1Click(Visualiza1); });
    connect(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(Imprime1); });
    connect(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
}

// The designed handlers are the virtual ones; the buttons reach them only
// through the guard.
void TCF_Print_Form7::FormCreate(QObject*)
{
    // These lambdas call the virtual handlers when clicked, so a derived override is reached. The
    // connections below read the members at each click, so a derived constructor that reassigns
    // them replaces these.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    connect(B_Visualiza, &QToolButton::clicked, this,
            [this] { runGuarded(B_Visualiza, EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { runGuarded(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TCF_Print_Form7::runGuarded(QObject* Sender, const TNotifyEvent& handler)
{
    // The field being edited finishes first: its exit handler may refresh
    // what the command reads.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // A click that arrives while a command runs, for example from the event loop of a modal
    // preview, is dropped here.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // The error is held and shown only after the guard is released. The guard is reset whether or
    // not the handler throws.
    std::exception_ptr failure;
    try {
        // An empty handler still holds the guard briefly and does nothing.
        if (handler)
            handler(Sender);
    } catch (...) {
        failure = std::current_exception();
    }
    BotaoClicado = false;
    if (failure)
        showErrorBox(this, failure);
}

// The preview window lives for one showing; it is released once the events
// still queued for it have been delivered, however the preview ends.
void TCF_Print_Form7::Preview(QObject*, TppReport& Report)
{
    const auto release = [](TCF_Preview7* preview) { preview->deleteLater(); };
    // The custom deleter calls deleteLater, so the window is released even when Execute throws.
    // Queued events still reach it first.
    std::unique_ptr<TCF_Preview7, decltype(release)> preview(new TCF_Preview7(this), release);
    preview->Execute(Report);
}

void TCF_Print_Form7::Print(QObject*, TppReport& Report) { PrintProgressWindow::print(Report, this); }

void TCF_Print_Form7::B_VisualizaClick(QObject*) {}

void TCF_Print_Form7::B_ImprimeClick(QObject*) {}

void TCF_Print_Form7::B_SairClick(QObject*) { close(); }

// Clicking the button, not calling the handler, sends the menu command through the button's
// guarded connection.
void TCF_Print_Form7::Visualiza1Click(QObject*) { B_Visualiza->click(); }

void TCF_Print_Form7::Imprime1Click(QObject*) { B_Imprime->click(); }

void TCF_Print_Form7::Sair1Click(QObject*) { B_Sair->click(); }

QPrintDialog* TCF_Print_Form7::PrintDialog1()
{
    // The printer is created once with the dialog, so choices made in the dialog carry over to
    // later uses.
    if (!printDialog_) {
        printer_ = std::make_unique<QPrinter>();
        printDialog_ = new QPrintDialog(printer_.get(), this);
        printDialog_->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return printDialog_;
}

void TCF_Print_Form7::B_ConfiguraClick(QObject*) { PrintDialog1()->exec(); }

void TCF_Print_Form7::ToolButton6Click(QObject*) { close(); }

} // namespace r08

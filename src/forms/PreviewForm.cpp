/*
 * The report preview window: a tool bar with commands, paging and zoom groups, a TppViewer filling
 * the middle and a status line below. Execute links a report and runs the dialog; when it shows,
 * FormShow schedules generateOnce, which starts a ReportRun the viewer follows while the pages
 * fill. The run's signals keep the print and cancel commands in step through updateCommands, and a
 * failed generation closes the window and is rethrown from Execute. ExecuteArchive instead shows
 * pages read from a file and prints them as they are. Control handlers run through handle or
 * runEventHandler, so their errors end in the error box.
 */
#include "PreviewForm.h"

#include "ArchiveReader.h"
#include "Error.h"
#include "ErrorBox.h"
#include "Field.h"
#include "FormStyle.h"
#include "FormatSettings.h"
#include "Glyphs.h"
#include "NumEdit.h"
#include "NumberFormat.h"
#include "PageModel.h"
#include "PopupMenu.h"
#include "PrintDialogDestination.h"
#include "PrintProgressWindow.h"
#include "ReportRun.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "ToolStrip.h"
#include "TppReport.h"
#include "TppScrollBox.h"
#include "TppViewer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QCloseEvent>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace r08 {

// The most recently built preview window; being a QPointer, it becomes null once that window is
// destroyed.
QPointer<TCF_Preview7> CF_Preview7;

namespace {

constexpr QSize kCommandSize(65, 50);
constexpr QSize kPageButtonSize(25, 25);
constexpr int kCommandGlyph = 24;
constexpr int kPageGlyph = 16;
// How many increments of the vertical bar one Page Up or Page Down moves within a page.
constexpr int kStepsPerPageKey = 10;

// The zoom list's items and what each does to the viewer: a zoom setting,
// or a percentage of the real size.
struct ZoomItem {
    const char16_t* text;
    TppZoomSettingType setting;
    int percentage;
};

// The list shows these in this order and FormShow selects index 0, page width;
// AdrockComboBox1Change finds an item by its text, so each text must stay distinct.
constexpr ZoomItem kZoomItems[] = {
    {u"Largura da Página", zsPageWidth, 0},
    {u"Página Inteira", zsWholePage, 0},
    {u"Tamanho Normal", zsPercentage, 100},
    {u"10%", zsPercentage, 10},
    {u"25%", zsPercentage, 25},
    {u"50%", zsPercentage, 50},
    {u"75%", zsPercentage, 75},
    {u"100%", zsPercentage, 100},
    {u"150%", zsPercentage, 150},
};

TSpeedButton* makePageButton(QWidget* parent, const QString& name, const QString& hint, Glyph glyph,
                             int left)
{
    auto* button = new TSpeedButton(QString(), glyphIcon(glyph, kPageGlyph), parent);
    button->setObjectName(name);
    button->setIconSize(QSize(kPageGlyph, kPageGlyph));
    button->setToolTip(hint);
    // Page buttons sit at y 20, under the group's title, at the given left offset.
    button->setGeometry(QRect(QPoint(left, 20), kPageButtonSize));
    return button;
}

QFrame* makeGroup(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* group = new QFrame(parent);
    group->setObjectName(name);
    group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    group->setGeometry(geometry);
    return group;
}

QLabel* makeTitle(QWidget* parent, const QString& name, const QString& caption, QPoint at)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    setTextColor(label, navyColor());
    label->move(at);
    label->adjustSize();
    return label;
}

// A number as the platform writes it, then read as a whole number: the
// page box's value must be a whole number within the integers.
int pageNumberOf(double value)
{
    QString text = number_format::shortestText(value);
    text.replace(u'.', FormatSettings::decimalSeparator());
    return value::parseInt32(text);
}

bool onlyControl(Qt::KeyboardModifiers shift)
{
    // Control must be the only one of Shift, Control, Alt and Meta held; other modifier bits, such
    // as the keypad's, are masked out, so Ctrl+Shift+End scrolls rather than jumping to the last
    // page.
    const Qt::KeyboardModifiers relevant =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (shift & relevant) == Qt::ControlModifier;
}

} // namespace

TCF_Preview7::TCF_Preview7(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Visualização"));
    setFont(formFont(8));
    resize(941, 658);

    // The viewer takes all spare height (stretch 1), between the tool strip and the fixed-height
    // status line.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    buildViewer();
    buildStatusLine();
    layout->addWidget(toolStrip_);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);
    // The menu is attached to the whole window, so its shortcuts (Ctrl+P, Ctrl+G, Ctrl+Z, Esc)
    // work from any control in it.
    buildPopupMenu();
    // Connections need every control built first, so binding comes last.
    bindEvents();
    CF_Preview7 = this;
}

TCF_Preview7::~TCF_Preview7() = default;

void TCF_Preview7::buildToolBar()
{
    toolStrip_ = new TToolStrip(this, QStringLiteral("ToolBar1"), kPreviewToolStrip);
    ToolBar1 = toolStrip_->toolBar();

    B_Sair = TSpeedButton::command(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                   QStringLiteral("Fechar a janela"),
                                   glyphIcon(Glyph::Exit, kCommandGlyph), kCommandGlyph);
    B_Imprime = TSpeedButton::command(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                      QStringLiteral("Imprimir o relatório"),
                                      glyphIcon(Glyph::Print, kCommandGlyph), kCommandGlyph);
    B_Cancela = TSpeedButton::command(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                      QStringLiteral("Interromper a geração do relatório (Esc)"),
                                      glyphIcon(Glyph::Cancel, kCommandGlyph), kCommandGlyph);
    // Cancel starts disabled; updateCommands enables it only while a run is going.
    B_Cancela->setEnabled(false);
    ToolBar1->addControl(B_Sair, kCommandSize);
    ToolBar1->addControl(B_Imprime, kCommandSize);
    ToolBar1->addControl(B_Cancela, kCommandSize);
    ToolButton7 = ToolBar1->addSpace(8, kCommandSize.height());
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));

    Panel4 = new QWidget;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // Panel4 holds the paging and zoom groups side by side at fixed offsets inside its 543 by 50
    // area.
    ToolBar1->addControl(Panel4, QSize(543, 50));
    buildPageGroup(Panel4);
    buildZoomGroup(Panel4);
}

void TCF_Preview7::buildPageGroup(QWidget* parent)
{
    Panel2 = makeGroup(parent, QStringLiteral("Panel2"), QRect(0, 0, 155, 49));
    Label2 = makeTitle(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"), QPoint(53, 2));
    SpeedButton3 = makePageButton(Panel2, QStringLiteral("SpeedButton3"),
                                  QStringLiteral("Primeira página"), Glyph::FirstPage, 7);
    SpeedButton4 = makePageButton(Panel2, QStringLiteral("SpeedButton4"),
                                  QStringLiteral("Página anterior"), Glyph::PriorPage, 34);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 19, 34, 24);
    // The box holds a whole page number, centred, starting at page 1.
    NumEdit1->setTextAlignment(TAlignment::taCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFont(formFont(10, true));
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    SpeedButton5 = makePageButton(Panel2, QStringLiteral("SpeedButton5"),
                                  QStringLiteral("Próxima página"), Glyph::NextPage, 98);
    SpeedButton6 = makePageButton(Panel2, QStringLiteral("SpeedButton6"),
                                  QStringLiteral("Última página"), Glyph::LastPage, 125);
}

void TCF_Preview7::buildZoomGroup(QWidget* parent)
{
    Panel3 = makeGroup(parent, QStringLiteral("Panel3"), QRect(158, 0, 138, 49));
    Label3 = makeTitle(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"), QPoint(51, 3));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    for (const ZoomItem& item : kZoomItems)
        AdrockComboBox1->addItem(QString::fromUtf16(item.text));
    // All nine zoom items show without scrolling the list.
    AdrockComboBox1->setMaxVisibleItems(int(std::size(kZoomItems)));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // The list keeps its designed width; a condensed face lets the longest
    // item ("Largura da Página") show whole in it.
    QFont narrow = AdrockComboBox1->font();
    narrow.setStretch(QFont::SemiCondensed);
    AdrockComboBox1->setFont(narrow);
    AdrockComboBox1->move(7, 21);
    AdrockComboBox1->resize(124, AdrockComboBox1->sizeHint().height());
}

void TCF_Preview7::buildViewer()
{
    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer's colours follow this window's palette instead of the viewer's fixed defaults.
    ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setDeadSpace(30);
    // Setting the percentage also selects zsPercentage, so page width must be set after it to be
    // the setting in force.
    ppViewer1->setZoomPercentage(100);
    ppViewer1->setZoomSetting(zsPageWidth);
}

void TCF_Preview7::buildStatusLine()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(formFont(8, true));
    setTextColor(L_Status, Qt::black);
    // The status label spans a fixed 600 pixels; longer status text is clipped.
    L_Status->setGeometry(11, 2, 600, 13);
}

void TCF_Preview7::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    Irparapgina1 = addMenuItem(PopupMenu1, QStringLiteral("Irparapgina1"),
                                QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = addMenuItem(PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                         QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"),
                         QKeySequence(Qt::Key_Escape));
    attachPopupMenu(this, PopupMenu1);
}

void TCF_Preview7::handle(Handler handler, QObject* sender)
{
    // The member handler runs inside runEventHandler, so an exception becomes an error box and the
    // event loop carries on.
    runEventHandler(this, [&] { (this->*handler)(sender); });
}

// Every handler runs through the error box, except the report's generation
// on opening, whose error ends the preview (see generateOnce).
void TCF_Preview7::bindEvents()
{
    const std::pair<TSpeedButton*, Handler> buttons[] = {
        {B_Sair, &TCF_Preview7::B_SairClick},
        {B_Imprime, &TCF_Preview7::B_ImprimeClick},
        {B_Cancela, &TCF_Preview7::B_CancelaClick},
        {SpeedButton3, &TCF_Preview7::SpeedButton3Click},
        {SpeedButton4, &TCF_Preview7::SpeedButton4Click},
        {SpeedButton5, &TCF_Preview7::SpeedButton5Click},
        {SpeedButton6, &TCF_Preview7::SpeedButton6Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, [this, b = button, h = handler] { handle(h, b); });
    const std::pair<QAction*, Handler> items[] = {
        {Imprime1, &TCF_Preview7::Imprime1Click},
        {Irparapgina1, &TCF_Preview7::Irparapgina1Click},
        {Zoom1, &TCF_Preview7::Zoom1Click},
        {Sair1, &TCF_Preview7::Sair1Click},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, [this, i = item, h = handler] { handle(h, i); });
    // activated fires on a user's choice only, not when code changes the current index.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this] { handle(&TCF_Preview7::AdrockComboBox1Change, AdrockComboBox1); });
    connect(ppViewer1, &TppViewer::pageChange, this,
            [this] { handle(&TCF_Preview7::ppViewer1PageChange, ppViewer1); });
    connect(ppViewer1, &TppViewer::statusChange, this,
            [this] { handle(&TCF_Preview7::ppViewer1StatusChange, ppViewer1); });

    // Entering the box is not wrapped: it only starts the generation, whose failure comes back
    // through the run's finished signal.
    NumEdit1->setOnEnter([this](QObject* sender) { NumEdit1Enter(sender); });
    NumEdit1->setOnExit([this](QObject* sender) { handle(&TCF_Preview7::NumEdit1Exit, sender); });
    NumEdit1->setOnKeyDown([this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        // Key-down has its own signature, so it is wrapped here directly; Key is passed by
        // reference so the handler can set it to 0.
        runEventHandler(this, [&] { NumEdit1KeyDown(sender, key, shift); });
    });
}

void TCF_Preview7::Execute(TppReport& Report)
{
    // Clears any error left by an earlier call.
    generationError_ = nullptr;
    ppViewer1->setReport(&Report);
    // A report with no print destination of its own asks for the printer
    // over this window, while it shows here.
    std::shared_ptr<PrintDestination> askHere;
    if (!Report.printDestination()) {
        askHere = std::make_shared<PrintDialogDestination>(this);
        Report.setPrintDestination(askHere);
    }
    // The window is maximized before exec, so it opens that way.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // A generation cut short by closing stops here, before the caller goes
    // on with the report; the pages shown stay.
    run_.reset();
    // The dialog destination is removed only while it is still the one installed, so a destination
    // put on the report meanwhile stays.
    if (askHere && Report.printDestination() == askHere)
        Report.setPrintDestination(nullptr);
    // std::exchange clears the member before rethrowing, so no stale error reaches a later
    // Execute.
    if (generationError_)
        std::rethrow_exception(std::exchange(generationError_, nullptr));
}

void TCF_Preview7::ExecuteArchive(const QString& FileName)
{
    const ReportArchive archive = readArchiveFile(FileName);
    const RunDescription& run = archive.pages->description();
    // The print job's name: the run's title, or the file name without its last suffix.
    archiveName_ = run.title.isEmpty() ? QFileInfo(FileName).completeBaseName() : run.title;
    QString title = QStringLiteral("Visualização - %1").arg(QFileInfo(FileName).fileName());
    if (!run.entries.isEmpty())
        title += QStringLiteral(" - ") + run.summary();
    setWindowTitle(title);
    // With no report linked, generateOnce does nothing and the archive's pages are the only ones
    // shown.
    ppViewer1->setReport(nullptr);
    ppViewer1->showPages(archive.pages);
    // A set archiveDestination_ marks archive mode: updateCommands enables printing at once and
    // B_ImprimeClick prints the shown pages.
    archiveDestination_ = std::make_shared<PrintDialogDestination>(this);
    updateCommands();
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TCF_Preview7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests resets the window and starts generating; one the window
    // system sends, such as restoring from minimized, does not.
    if (!event->spontaneous())
        FormShow(this);
}

void TCF_Preview7::FormShow(QObject*)
{
    // Clearing Executed lets generateOnce start one run for this showing.
    Executed = false;
    {
        // The zoom list returns to page width without emitting its signals.
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
    // The page box normally generates the report as it receives the focus;
    // should the window open without the keyboard, it is generated anyway.
    QTimer::singleShot(0, this, [this] { generateOnce(); });
}

void TCF_Preview7::NumEdit1Enter(QObject*) { generateOnce(); }

// Starts the run that fills the viewer; it fills from the event loop, so
// the window shows and answers while the pages come.
void TCF_Preview7::generateOnce()
{
    TppReport* report = ppViewer1->report();
    // Guards: one run per showing, never two at once, and none without a report (archive mode).
    if (Executed || generating() || !report)
        return;
    // Assigning a new run destroys any earlier one; the viewer follows it only through a QPointer.
    run_ = std::make_unique<ReportRun>(*report);
    // Each filled page re-checks the commands, since printing depends on the run being whole.
    connect(run_.get(), &ReportRun::pageFilled, this, &TCF_Preview7::updateCommands);
    connect(run_.get(), &ReportRun::finished, this, &TCF_Preview7::generationFinished);
    ppViewer1->follow(run_.get());
    run_->start();
    // Called after start so that Cancel reflects the run now going.
    updateCommands();
}

// A report that cannot be generated has nothing to preview: the window
// closes and Execute hands the error to its caller.
void TCF_Preview7::generationFinished()
{
    // Executed stays true for the rest of this showing, so no second generation starts, whatever
    // ended this one.
    Executed = true;
    updateCommands();
    // A run with no error leaves the window open with its pages.
    if (!run_->error())
        return;
    generationError_ = run_->error();
    // QDialog::reject is called directly, bypassing this class's reject override; Execute then
    // rethrows the stored error.
    QDialog::reject();
}

bool TCF_Preview7::generating() const { return run_ && run_->isRunning(); }

// Printing waits for the last page, and pages cut short print nothing;
// cancelling only means something while the pages fill.
void TCF_Preview7::updateCommands()
{
    // In archive mode printing is always available; for a report, only once its run is whole.
    const bool whole = (run_ && run_->isWhole()) || archiveDestination_;
    B_Imprime->setEnabled(whole);
    Imprime1->setEnabled(whole);
    B_Cancela->setEnabled(generating());
}

// Closing the window while the pages fill stops the generation, and closes.
void TCF_Preview7::closeEvent(QCloseEvent* event)
{
    if (!generating()) {
        QDialog::closeEvent(event);
        return;
    }
    // done ends exec at once, and Execute then releases the cancelled run.
    run_->cancel();
    QDialog::done(QDialog::Rejected);
    event->accept();
}

// Esc (the dialog's own rejection) while the pages fill stops the
// generation; the window stays with the pages so far.
void TCF_Preview7::reject()
{
    // Clicking the button, rather than cancelling directly, takes the same path as a user's click,
    // through handle and the error box.
    if (generating())
        B_Cancela->click();
    else
        QDialog::reject();
}

// Keeps the page box in step with the viewer after any paging.
void TCF_Preview7::ppViewer1PageChange(QObject*) { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TCF_Preview7::ppViewer1StatusChange(QObject*) { L_Status->setText(ppViewer1->status()); }

void TCF_Preview7::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }

void TCF_Preview7::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }

void TCF_Preview7::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }

void TCF_Preview7::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

// A number past either end shows the nearest page. The viewer tells of a
// page change only, so when that page was the one shown already the box is
// set back to it here: it never names a page that is not on screen.
void TCF_Preview7::NumEdit1Exit(QObject*)
{
    // gotoPage clamps to the first or last page: with 9 pages, typing 15 shows page 9, and the
    // check below sets the box to 9 if the viewer signalled no change.
    ppViewer1->gotoPage(pageNumberOf(NumEdit1->value()));
    const int shown = ppViewer1->absolutePageNo();
    // With no pages the viewer reports page 0, so the box is left as typed.
    if (ppViewer1->pageCount() > 0 && NumEdit1->value() != shown)
        NumEdit1->setValue(shown);
}

int TCF_Preview7::pageBottom() const
{
    TppScrollBox* box = ppViewer1->scrollBox();
    // The largest useful vertical position: the bar's range less the visible height, where the
    // page's bottom edge is in view.
    return box->vertScrollBar().range() - box->clientHeight();
}

void TCF_Preview7::scrollVertically(int steps)
{
    TppScrollBar& bar = ppViewer1->scrollBox()->vertScrollBar();
    // steps may be negative; each step is one increment of the bar.
    bar.setPosition(bar.position() + steps * bar.increment());
}

void TCF_Preview7::scrollHorizontally(int steps)
{
    TppScrollBar& bar = ppViewer1->scrollBox()->horzScrollBar();
    bar.setPosition(bar.position() + steps * bar.increment());
}

void TCF_Preview7::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    TppScrollBar& vertical = ppViewer1->scrollBox()->vertScrollBar();
    const int page = ppViewer1->absolutePageNo();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        Key = 0;  // handled: the box would only beep at it
        break;
    case Qt::Key_PageUp:
        // Page Up scrolls within the page until its top, then turns to the prior page and shows
        // its bottom, so repeated presses read backwards continuously.
        if (vertical.position() != 0) {
            scrollVertically(-kStepsPerPageKey);
        } else if (page > 1) {
            ppViewer1->priorPage();
            vertical.setPosition(pageBottom());
        }
        break;
    case Qt::Key_PageDown:
        // Page Down mirrors it: scroll to the bottom, then the next page from its top.
        if (vertical.position() < pageBottom()) {
            scrollVertically(kStepsPerPageKey);
        } else if (page < ppViewer1->pageCount()) {
            ppViewer1->nextPage();
            vertical.setPosition(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl+End and Ctrl+Home jump to the last or first page; without Control they go to the
        // bottom or top of the page shown.
        if (onlyControl(Shift))
            ppViewer1->lastPage();
        else
            vertical.setPosition(pageBottom());
        break;
    case Qt::Key_Home:
        if (onlyControl(Shift))
            ppViewer1->firstPage();
        else
            vertical.setPosition(0);
        break;
    case Qt::Key_Left:
        // Arrow keys move one increment of the matching bar.
        scrollHorizontally(-1);
        break;
    case Qt::Key_Right:
        scrollHorizontally(1);
        break;
    case Qt::Key_Up:
        scrollVertically(-1);
        break;
    case Qt::Key_Down:
        scrollVertically(1);
        break;
    default:
        break;
    }
}

void TCF_Preview7::AdrockComboBox1Change(QObject*)
{
    // The choice is matched by its text against the table; the first match wins.
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomItem& item : kZoomItems) {
        if (chosen != QString::fromUtf16(item.text))
            continue;
        // Percentage items set the percentage, which also selects zsPercentage; the others set
        // only the setting and keep the last percentage.
        if (item.setting == zsPercentage)
            ppViewer1->setZoomPercentage(item.percentage);
        else
            ppViewer1->setZoomSetting(item.setting);
        break;
    }
    // Focus returns to the page box so the paging keys work straight after a choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// A report prints on a generation of its own, its progress over this
// window; an archive prints the pages it holds, which are what was printed.
void TCF_Preview7::B_ImprimeClick(QObject*)
{
    // Archive mode comes first; whether the destination declined is not used here.
    if (archiveDestination_)
        ppViewer1->printShownPages(*archiveDestination_, archiveName_);
    else if (ppViewer1->report())
        PrintProgressWindow::print(*ppViewer1->report(), this);
}

void TCF_Preview7::B_SairClick(QObject*) { close(); }
void TCF_Preview7::B_CancelaClick(QObject*)
{
    // Guarded, so a click with nothing running does nothing.
    if (generating())
        run_->cancel();
}

// Going through the button keeps one path: a disabled button makes the item do nothing, and the
// click runs through handle.
void TCF_Preview7::Imprime1Click(QObject*) { B_Imprime->click(); }

// Only moves the focus; focusing the box can start the generation through NumEdit1Enter, which
// generateOnce guards.
void TCF_Preview7::Irparapgina1Click(QObject*) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }

void TCF_Preview7::Zoom1Click(QObject*) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }

// Esc stops a generation under way; otherwise it closes the window.
void TCF_Preview7::Sair1Click(QObject*)
{
    if (generating())
        B_Cancela->click();
    else
        B_Sair->click();
}

} // namespace r08

/*
 * Implements the base shared by both search dialogs. The constructor builds, in order, the toolbar
 * strip, the search panel, the chain query → dspMain → cdsMain → DataSource1, the menus and the
 * signal connections; subclasses add their rows control below with addBelowPanel. Every handler
 * runs through handle. A search goes from B_Localiza, F3 or Enter in the box to B_LocalizaClick
 * and then to the subclass's search, which uses searchCondition, reopenRows and
 * confirmOneRowOrGoFirst. showModal runs its own event loop and reports whether the dialog ended
 * Accepted. The event filter turns Enter in the search box into a search and keeps the case
 * options at the panel's right edge.
 */
#include "SearchDialog.h"

#include "ClientDataSet.h"
#include "DataSetProvider.h"
#include "DataSource.h"
#include "ErrorBox.h"
#include "FormStyle.h"
#include "GlobalLibrary.h"
#include "Glyphs.h"
#include "PopupMenu.h"
#include "Query.h"
#include "SpeedButton.h"
#include "ToolBar.h"
#include "ToolStrip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace r08 {

namespace {

constexpr QSize kButtonSize(70, kToolButtonHeight);
constexpr int kGlyphSize = 12;
constexpr int kDividerWidth = 8;

// Search panel: the lists and the box on one line, the case options stacked
// at the right-hand side.
constexpr int kPanelMargin = 6;
constexpr int kPanelGap = 4;
constexpr int kListHeight = 21;
constexpr int kCaseOptionWidth = 88;
constexpr int kCaseOptionHeight = 16;

// Return or keypad Enter, with no modifier except the keypad flag, which is masked off because
// keypad Enter carries it.
bool isEnterKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Both Enter keys are bound, so either one triggers the item.
QList<QKeySequence> enterKeys() { return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}; }

// Where the dialogs run their queries unless told otherwise: the module's
// main connection.
TFDConnection* moduleConnection() { return Global_Library ? Global_Library->DBXConnection : nullptr; }

// Holds the wait cursor for its lifetime. Restoring it in the destructor puts the cursor back even
// when the reopen throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

SearchDialog::SearchDialog(TFDConnection* connection, QSize clientSize, int searchPanelHeight,
                           PanelWidths widths, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(formFont(8));
    resize(clientSize);
    // The given size is also the smallest the user can shrink the dialog to.
    setMinimumSize(clientSize);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    buildToolBarStrip();
    buildSearchPanel(searchPanelHeight, widths);
    // Falls back to the module's main connection, which is null when Global_Library is not set.
    buildDataSetChain(connection ? connection : moduleConnection());
    buildMenus();
    connectHandlers();
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::buildToolBarStrip()
{
    auto* strip = new TToolStrip(this, QStringLiteral("ToolBar2"));
    Panel_ToolBar = strip;
    Panel_TopToolBar = strip->topMargin();
    ToolBar2 = strip->toolBar();
    Bevel_Panel = strip->bevel();
    ToolBar2->addSpace(4, kButtonSize.height());

    B_OK = TSpeedButton::command(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Confirmar"),
                                 glyphIcon(Glyph::Confirm, kGlyphSize), kGlyphSize);
    B_Cancela = TSpeedButton::command(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                      QStringLiteral("Cancelar"), glyphIcon(Glyph::Cancel, kGlyphSize), kGlyphSize);
    B_Localiza = TSpeedButton::command(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                       QStringLiteral("Localiza um registro"),
                                       glyphIcon(Glyph::Search, kGlyphSize), kGlyphSize);
    // B_Tabela has no icon or hint and stays hidden below; it is built so the field is never null.
    B_Tabela = TSpeedButton::command(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString(), QIcon(),
                                     kGlyphSize);
    ToolBar2->addControl(B_OK, kButtonSize);
    ToolBar2->addControl(B_Cancela, kButtonSize);
    ToolButton2 = ToolBar2->addSpace(kDividerWidth, kButtonSize.height());
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    Panel2 = ToolBar2->addSpace(1, kButtonSize.height());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    setSolidBackground(Panel2, palette().color(QPalette::Mid));
    ToolBar2->addControl(B_Localiza, kButtonSize);
    ToolBar2->addControl(B_Tabela, kButtonSize);
    // Enabled once the search box holds text (Word_SearchChange).
    B_Localiza->setEnabled(false);
    B_Tabela->hide();
    layout_->addWidget(Panel_ToolBar);
}

void SearchDialog::buildSearchPanel(int height, PanelWidths widths)
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(height);
    // Filters Panel1 for its resizes; Word_Search is filtered below for its Enter key.
    Panel1->installEventFilter(this);

    int left = kPanelMargin;
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(left, kPanelMargin, widths.columns, kListHeight);
    left += widths.columns + kPanelGap;
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(left, kPanelMargin, widths.operators, kListHeight);
    // ComboBox2 positions follow operatorNames, which is what the 1-based DefaultOperator counts
    // in.
    ComboBox2->addItems(search::operatorNames());
    left += widths.operators + kPanelGap;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(left, kPanelMargin, widths.searchBox, kListHeight);
    Word_Search->installEventFilter(this);

    const auto caseOption = [this](const char* name, const QString& caption) {
        auto* option = new QRadioButton(caption, Panel1);
        option->setObjectName(QLatin1String(name));
        option->setFont(formFont(7, true));
        return option;
    };
    RadioMaiuscula = caseOption("RadioMaiuscula", QStringLiteral("&Maiúsculas"));
    RadioMinuscula = caseOption("RadioMinuscula", QStringLiteral("Mi&núsculas"));
    RadioIdentico = caseOption("RadioIdentico", QStringLiteral("&Idêntico"));
    // Upper-case comparison is the default.
    RadioMaiuscula->setChecked(true);
    layout_->addWidget(Panel1);
}

void SearchDialog::buildDataSetChain(TFDConnection* connection)
{
    query = new TFDQuery(this, connection);
    query->setObjectName(QStringLiteral("query"));
    dspMain = new TDataSetProvider(this);
    dspMain->setObjectName(QStringLiteral("dspMain"));
    dspMain->setDataSet(query);
    cdsMain = new TClientDataSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    cdsMain->setProviderName(QStringLiteral("dspMain"));
    cdsMain->setProvider(dspMain);
    DataSource1 = new TDataSource(this, cdsMain);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
}

void SearchDialog::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // F3 is the window-wide search shortcut.
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                             QKeySequence(Qt::Key_F3));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    OK1 = addMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"));
    // OK1 takes Enter for the whole window, except while the search box claims it.
    OK1->setShortcuts(enterKeys());
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                           QKeySequence(Qt::Key_Escape));
    attachPopupMenu(this, PopupMenu1);

    // Enter in the search box belongs to this menu's item; the box claims
    // the key (see eventFilter), so the window's Enter never sees it there.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"));
    Localizar1->setShortcuts(enterKeys());
    attachPopupMenu(Word_Search, PopupMenu2);
}

void SearchDialog::connectHandlers()
{
    connect(B_OK, &QToolButton::clicked, this, [this] { handle([this] { B_OKClick(B_OK); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { handle([this] { B_CancelaClick(B_Cancela); }); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { handle([this] { B_LocalizaClick(B_Localiza); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { handle([this] { Pesquisar1Click(Pesquisar1); }); });
    connect(OK1, &QAction::triggered, this, [this] { handle([this] { OK1Click(OK1); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { handle([this] { Cancela1Click(Cancela1); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { handle([this] { Localizar1Click(Localizar1); }); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { handle([this] { Word_SearchChange(Word_Search); }); });
}

void SearchDialog::addBelowPanel(QWidget* control, int stretch) { layout_->addWidget(control, stretch); }

// Every event handler runs through runEventHandler with this dialog.
void SearchDialog::handle(const std::function<void()>& handler) { runEventHandler(this, handler); }

// Kept as a member; it only forwards to search::predicate.
QString SearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return search::predicate(operador, valor);
}

// done emits finished, which quits the loop in showModal.
void SearchDialog::B_OKClick(QObject*) { done(QDialog::Accepted); }

void SearchDialog::B_CancelaClick(QObject*) { done(QDialog::Rejected); }

void SearchDialog::B_LocalizaClick(QObject*) { search(); }

void SearchDialog::Pesquisar1Click(QObject*) { B_LocalizaClick(Pesquisar1); }

void SearchDialog::OK1Click(QObject*) { B_OKClick(OK1); }

void SearchDialog::Cancela1Click(QObject*) { B_CancelaClick(Cancela1); }

// Enter in the search box: search; the focus goes on to the rows unless
// two or more are left to choose from (then the user may refine the text).
void SearchDialog::Localizar1Click(QObject*)
{
    B_LocalizaClick(Localizar1);
    // With 0 or 1 rows the focus goes to the rows; with 2 or more it stays in the box.
    if (cdsMain->recordCount() < 2)
        rowsControl()->setFocus();
}

void SearchDialog::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

// Enter is the search box menu's own key (Localizar1), taken before any
// other handling of the key.
void SearchDialog::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    // Zeroing Key tells eventFilter the key was used, so the box never receives it.
    Key = 0;
    if (Localizar1->isEnabled())
        Localizar1->trigger();
}

search::CaseOption SearchDialog::caseOption() const
{
    // Checked in panel order; when neither of the first two is set, the comparison is exact.
    if (RadioMaiuscula->isChecked())
        return search::CaseOption::Upper;
    if (RadioMinuscula->isChecked())
        return search::CaseOption::Lower;
    return search::CaseOption::Exact;
}

QString SearchDialog::searchCondition() const
{
    return search::whereLine(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(),
                             caseOption());
}

void SearchDialog::reopenRows()
{
    // The wait cursor stays for the close and the refetch, and is restored even if opening throws.
    const WaitCursor wait;
    cdsMain->close();
    cdsMain->open();
}

void SearchDialog::confirmOneRowOrGoFirst()
{
    // 0 rows: nothing happens. 1 row: the dialog is accepted. 2 or more: the cursor goes to the
    // first row.
    const int rows = cdsMain->recordCount();
    if (rows == 1)
        B_OKClick(B_OK);
    else if (rows >= 2)
        cdsMain->first();
}

void SearchDialog::preselect(QComboBox* list, const QVariant& position)
{
    // position is 1-based: 3 selects index 2. Zero, a non-number or a position past the end clears
    // the selection (index -1).
    bool ok = false;
    const int index = position.toInt(&ok) - 1;
    list->setCurrentIndex(ok && index >= 0 && index < list->count() ? index : -1);
}

void SearchDialog::focusSearchBoxOrRows()
{
    // Tag 1 means a search panel is offered, so the box gets the focus with its text selected,
    // ready to be typed over.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        rowsControl()->setFocus();
    }
}

// The show handler runs before the modal loop starts, so that a first
// search that confirms by itself closes the dialog before the user sees it
// (a dialog hidden while it is being shown would stay on screen).
bool SearchDialog::showModal()
{
    // Rejected is set first, so a dialog closed any way other than through done(Accepted) reports
    // false.
    setResult(QDialog::Rejected);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The dialog's finished signal ends the local loop; this connection is removed again before
    // the loop goes out of scope.
    const QMetaObject::Connection quit = connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    activateWindow();
    // The show handler may already search and accept a lone row, which closes the dialog at this
    // point.
    handle([this] { shown(); });
    // If the dialog has already closed, finished has already been emitted, and exec would wait for
    // a quit that has already passed.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    disconnect(quit);
    return result() == QDialog::Accepted;
}

// The dialog opens at the centre of its screen.
void SearchDialog::showEvent(QShowEvent* event)
{
    // Centred only on its first showing; later showings keep the position the user left it in.
    if (!placed_) {
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        placed_ = true;
    }
    QDialog::showEvent(event);
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting ShortcutOverride for Enter makes Qt deliver it to the box as a key press, instead
    // of firing a window shortcut such as OK1.
    if (watched == Word_Search && event->type() == QEvent::ShortcutOverride
        && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter is passed on as Return. The handler zeroes code when it uses the key, and
        // returning true then swallows the event.
        int code = isEnterKey(*key) ? Qt::Key_Return : key->key();
        handle([&] { Word_SearchKeyDown(Word_Search, code, key->modifiers()); });
        return code == 0;
    }
    if (event->type() == QEvent::Resize && watched == Panel1) {
        // Example: on a panel 506 wide the options start at x 418, at y 3, 19 and 35.
        const int left = Panel1->width() - kCaseOptionWidth;
        RadioMaiuscula->setGeometry(left, 3, kCaseOptionWidth, kCaseOptionHeight);
        RadioMinuscula->setGeometry(left, 3 + kCaseOptionHeight, kCaseOptionWidth, kCaseOptionHeight);
        RadioIdentico->setGeometry(left, 3 + 2 * kCaseOptionHeight, kCaseOptionWidth, kCaseOptionHeight);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace r08

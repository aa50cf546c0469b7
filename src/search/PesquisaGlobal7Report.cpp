/*
 * Builds and runs the multi-selection search dialog on top of SearchDialog. The constructor adds
 * the active/inactive boxes to the search panel, a SelectionGrid with a fixed set of column slots,
 * and the tick buttons. Open first calls prepareGrid, which shows or hides the tick column and the
 * active boxes, rebuilds the query through MontaConsulta and binds slots to the fetched columns.
 * The modal loop then runs, and each search rewrites the query text and reopens cdsMain. On
 * acceptance collectKeys walks cdsMain for the keys. parametrosPesquisa is cleared on acceptance,
 * on failure and on any other close, so callers fill it before every Open.
 */
#include "PesquisaGlobal7Report.h"

#include "ClientDataSet.h"
#include "Error.h"
#include "ErrorBox.h"
#include "Field.h"
#include "Glyphs.h"
#include "GridSlotModel.h"
#include "MessageBoxes.h"
#include "Query.h"
#include "SearchQueryText.h"
#include "SelectionGrid.h"
#include "SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace r08 {

// The shared instance; the destructor clears it only when it still points at the object being
// destroyed.
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

namespace {

constexpr int kTickColumnWidth = 41;
constexpr int kFirstColumnMinWidth = 50;
constexpr int kSelectionPanelHeight = 25;
constexpr QSize kSelectionButtonSize(28, 25);
constexpr int kSelectionGlyphSize = 16;
const QColor kCurrentRowBackground(10, 36, 106);

const QString kSel = QStringLiteral("SEL");
const QString kInformeSituacao = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* parent, TFDConnection* connection)
    : SearchDialog(connection, QSize(526, 380), 57, PanelWidths{145, 81, 196}, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    // The active panel is placed inside Panel1, so Panel1 must already exist; the SearchDialog
    // base constructor has built it by now.
    buildActivePanel();
    buildGrid();
    buildSelectionPanel();
    // Starts from default parameters, the same state every Open leaves behind.
    FormCreate(this);
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report()
{
    if (F_PesquisaGlobal7Report == this)
        F_PesquisaGlobal7Report = nullptr;
}

void TF_PesquisaGlobal7Report::buildActivePanel()
{
    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    pnlAtivo->setGeometry(6, 31, 232, 22);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setGeometry(2, 3, 64, 17);
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setGeometry(70, 3, 72, 17);
    // Each box's click goes through handle like every other event here, so an exception from the
    // search it starts is dealt with there rather than escaping the signal.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { handle([this] { chkAtivosClick(chkAtivos); }); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { handle([this] { chkInativosClick(chkInativos); }); });
}

void TF_PesquisaGlobal7Report::buildGrid()
{
    cxGrid1 = new SelectionGrid(DataSource1, kSlotCount, this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Slot 0 becomes the model's tick column. The active-flag slot is hidden for good, because
    // only the cell colouring reads it.
    cxGrid1->slotModel()->setTickSlot(kTickSlot);
    cxGrid1->setColumnWidth(kTickSlot, kTickColumnWidth);
    cxGrid1->setColumnHidden(kActiveSlot, true);
    // The grid asks this callback for the colours of every cell it draws.
    cxGrid1->OnCustomDrawCell = [this](int row, int slot, bool selected, CellColours& colours) {
        cxGrid1DBTableView1CustomDrawCell(row, slot, selected, colours);
    };
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { handle([this] { cxGrid1DBTableView1DblClick(cxGrid1); }); });
    addBelowPanel(cxGrid1, 1);
}

void TF_PesquisaGlobal7Report::buildSelectionPanel()
{
    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(kSelectionPanelHeight);
    // The buttons are 28 wide and placed at x = 2, 30 and 58, so they sit edge to edge (2 + 28 =
    // 30, 30 + 28 = 58).
    const auto button = [this](const char* name, const QString& hint, Glyph glyph, int left) {
        auto* b = new TSpeedButton(QString(), glyphIcon(glyph, kSelectionGlyphSize), pnlMultiplasSelecao);
        b->setObjectName(QLatin1String(name));
        b->setIconSize(QSize(kSelectionGlyphSize, kSelectionGlyphSize));
        b->setToolTip(hint);
        b->setGeometry(QRect(QPoint(left, 0), kSelectionButtonSize));
        return b;
    };
    b_SelecionarTodos = button("b_SelecionarTodos", QStringLiteral("Selecionar Todos"), Glyph::TickAll, 2);
    b_DesmarcarTodos = button("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), Glyph::UntickAll, 30);
    b_InverterSelecao = button("b_InverterSelecao", QStringLiteral("Inverter Seleção"), Glyph::InvertTicks, 58);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { handle([this] { b_SelecionarTodosClick(b_SelecionarTodos); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { handle([this] { b_DesmarcarTodosClick(b_DesmarcarTodos); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { handle([this] { b_InverterSelecaoClick(b_InverterSelecao); }); });
    // Stretch 0 keeps the panel at its fixed height, while the grid, added with stretch 1, takes
    // the rest of the dialog.
    addBelowPanel(pnlMultiplasSelecao, 0);
}

QWidget* TF_PesquisaGlobal7Report::rowsControl() const { return cxGrid1; }

void TF_PesquisaGlobal7Report::FormCreate(QObject*) { LimpaParametros(); }

void TF_PesquisaGlobal7Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

// The caller's statement inside the wrapper, with the markers a search
// writes its condition after; every row is fetched into cdsMain.
void TF_PesquisaGlobal7Report::MontaConsulta()
{
    // The rows are closed before the text changes, so the next open fetches through the new
    // statement.
    cdsMain->close();
    // The caller's statement becomes a derived table aliased T; the condition and the active-flag
    // line written by search are appended after it.
    query->sql().setLines(
        search::wrappedStatement(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T ")));
    cdsMain->open();
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    std::optional<QStringList> keys;
    // Cleared first, so after this call it describes only this call's failure.
    lastFailure_.clear();
    try {
        prepareGrid();
        if (showModal()) {
            keys.emplace();
            collectKeys(*keys);
            LimpaParametros();
        }
    } catch (...) {
        // No message: the callers treat a dialog that could not open like
        // one that was cancelled. The reason stays readable for tools.
        lastFailure_ = errorMessage(std::current_exception());
        LimpaParametros();
    }
    // Closed on every path, whether accepted, cancelled or failed, so no rows stay fetched between
    // uses.
    cdsMain->close();
    return keys;
}

// Everything Open sets up before the dialog shows.
void TF_PesquisaGlobal7Report::prepareGrid()
{
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    // The tick column and the tick buttons appear only in multi-selection mode.
    cxGrid1->setColumnHidden(kTickSlot, !multiple);
    pnlMultiplasSelecao->setVisible(multiple);
    // Without a named flag column, the letters ATIVO anywhere in the statement, in any case, make
    // ATIVO the flag column.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QStringLiteral("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
    // Bindings from the previous use are dropped, so only the active slot and the columns
    // bindColumns binds remain.
    cxGrid1->slotModel()->unbindAll();
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty())
        cxGrid1->slotModel()->bind(kActiveSlot, parametrosPesquisa.nomeCampoAtivo);
    // The query must be open before bindColumns, which reads the field names from cdsMain.
    MontaConsulta();
    B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);
    bindColumns();
    preselect(ComboBox1, parametrosPesquisa.DefaultField);
    preselect(ComboBox2, parametrosPesquisa.DefaultOperator);
    // Tag 1 makes focusSearchBoxOrRows put the focus in the search box when the dialog shows.
    Tag = 1;
}

// Binds the grid's slots to the statement's columns by position, shows as
// many display columns as there are searchable ones, and fills the list of
// searchable columns (without SEL and the active flag).
void TF_PesquisaGlobal7Report::bindColumns()
{
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    const QStringList names = cdsMain->fieldNames();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    int active = -1;
    int sel = -1;
    for (int i = 0; i < names.size(); ++i) {
        // With multi-selection, column i goes to slot i, so SEL as the first column lands on the
        // tick slot. Without it, column i goes to slot i + 1 and slot 0 stays empty. Example:
        // without multi-selection, an eleventh column (i = 10) would need slot 11, so Open fails
        // with the counts 10 and 11.
        const int slot = multiple ? i : i + 1;
        if (slot >= kSlotCount)
            throw Error(QStringLiteral("A pesquisa mostra no máximo %1 colunas; a consulta tem %2.")
                            .arg(multiple ? kSlotCount : kSlotCount - 1)
                            .arg(names.size()));
        cxGrid1->slotModel()->bind(slot, names.at(i));
        const QString upper = names.at(i).toUpper();
        // Positions in names are kept, not slots, because they index the ComboBox1 entries removed
        // afterwards.
        if (upper == parametrosPesquisa.nomeCampoAtivo)
            active = i;
        if (multiple && upper == kSel)
            sel = i;
    }
    if (active >= 0)
        ComboBox1->removeItem(active);
    // Counts the searchable entries left, with SEL still among them in multi-selection mode.
    // Example: SEL, key, name and ATIVO give 4 names and 3 entries after ATIVO is removed; 3 - 1 =
    // 2 leaves slots 1 and 2 visible.
    const int shown = ComboBox1->count();
    for (int slot = 1; slot < kActiveSlot; ++slot)
        cxGrid1->setColumnHidden(slot, multiple ? slot > shown - 1 : slot > shown);
    if (multiple)
        cxGrid1->slotModel()->setTickHeading(QString());
    // With three or fewer entries the columns share the grid's width; with more, each column takes
    // its content's width.
    cxGrid1->setAutoWidth(shown <= 3);
    if (shown > 3)
        cxGrid1->fitColumnsToContent();
    // Applied again after any fitting, so the tick column keeps its width and the first display
    // column keeps at least 50.
    cxGrid1->setColumnWidth(kTickSlot, kTickColumnWidth);
    if (cxGrid1->columnWidth(1) < kFirstColumnMinWidth)
        cxGrid1->setColumnWidth(1, kFirstColumnMinWidth);
    if (sel >= 0)
        ComboBox1->removeItem(active >= 0 && active < sel ? sel - 1 : sel);
}

void TF_PesquisaGlobal7Report::collectKeys(QStringList& keys)
{
    // Without multi-selection, only the current row's key is returned.
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        keys << keyOfCurrentRow();
        return;
    }
    cdsMain->first();
    // A single row counts as chosen even if unticked. Otherwise only rows whose SEL is 1 count.
    // The walk leaves the cursor at the end, and Open closes cdsMain right after.
    if (cdsMain->recordCount() == 1) {
        keys << keyOfCurrentRow();
        return;
    }
    for (; !cdsMain->eof(); cdsMain->next())
        if (cdsMain->fieldByName(kSel).asInteger() == 1)
            keys << keyOfCurrentRow();
}

// The key as text: a number as its plain text, a null as an empty text.
QString TF_PesquisaGlobal7Report::keyOfCurrentRow() const
{
    // In multi-selection mode SEL is field 0, so the key moves one field right: ResultField 0
    // reads field 1.
    const int column = parametrosPesquisa.utilizaMultiplasSelecao ? ResultField + 1 : ResultField;
    return cdsMain->field(column).asString();
}

void TF_PesquisaGlobal7Report::done(int result)
{
    // Closing any other way than OK (cancel, Esc, the window's close box)
    // forgets the caller's parameters.
    if (result != QDialog::Accepted)
        LimpaParametros();
    SearchDialog::done(result);
}

void TF_PesquisaGlobal7Report::FormShow(QObject*)
{
    // Each showing starts with Ativos ticked and Inativos not, then runs a first search with the
    // text kept from the last use. Because vAtualizandoCheck is false, a lone row confirms the
    // dialog before the modal loop starts (see showModal).
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    focusSearchBoxOrRows();
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal7Report::search()
{
    // This check applies only while the flag boxes are visible. With neither box ticked, the user
    // is told and the rows stay as they were.
    if (!pnlAtivo->isHidden() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        showMessage(this, MessageKind::Information, kInformeSituacao);
        return;
    }
    // The text is rebuilt from the caller's statement before the condition is placed, so
    // conditions from earlier searches never pile up.
    MontaConsulta();
    search::placeCondition(query->sql(), searchCondition());
    if (!pnlAtivo->isHidden()) {
        const QString& flag = parametrosPesquisa.nomeCampoAtivo;
        // The flag line follows the WHERE line placeCondition wrote and joins it with AND. With
        // both boxes ticked an empty line is added, so no flag condition applies.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            query->sql().add(QStringLiteral(" AND ") + flag + QStringLiteral(" = 1 "));
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            query->sql().add(QStringLiteral(" AND ") + flag + QStringLiteral(" = 0 "));
        else
            query->sql().add(QString());
    }
    reopenRows();
    // A lone row confirms the dialog, except in a search started by a box click.
    if (!vAtualizandoCheck)
        confirmOneRowOrGoFirst();
}

// A click on an active/inactive box searches again; the rows it leaves are
// for the user to look at, so a single one is not confirmed. When the search
// fails the mark stays until the next showing.
void TF_PesquisaGlobal7Report::searchFromActiveBox()
{
    vAtualizandoCheck = true;
    B_LocalizaClick(this);
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::chkAtivosClick(QObject*) { searchFromActiveBox(); }

void TF_PesquisaGlobal7Report::chkInativosClick(QObject*) { searchFromActiveBox(); }

// Sets SEL on every row, in the grid's order, and returns to the row the
// cursor stood on.
void TF_PesquisaGlobal7Report::setTicks(const std::function<qint64(qint64)>& tick)
{
    // Nothing to do on a closed or empty dataset; otherwise the cursor returns to its bookmark
    // afterwards.
    if (!cdsMain->active() || cdsMain->isEmpty())
        return;
    const TDataSet::Bookmark current = cdsMain->getBookmark();
    // Each row is edited and posted on its own. tick receives the current SEL value; for example,
    // inverting maps 0 to 1 and any other value to 0.
    for (cdsMain->first(); !cdsMain->eof(); cdsMain->next()) {
        TField& sel = cdsMain->fieldByName(kSel);
        cdsMain->edit();
        sel.setValue(tick(sel.asLargeInt()));
        cdsMain->post();
    }
    cdsMain->gotoBookmark(current);
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick(QObject*)
{
    setTicks([](qint64) { return 1; });
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick(QObject*)
{
    setTicks([](qint64) { return 0; });
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick(QObject*)
{
    setTicks([](qint64 value) { return value == 0 ? 1 : 0; });
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick(QObject*)
{
    // A double-click on an empty grid does nothing. Otherwise, in multi-selection mode the row is
    // ticked before confirming, so collectKeys includes it.
    if (cdsMain->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        cdsMain->edit();
        cdsMain->fieldByName(kSel).setValue(1);
        cdsMain->post();
    }
    B_OKClick(B_OK);
}

// The current row white on dark blue; inactive rows in red while the
// active/inactive filter is offered.
void TF_PesquisaGlobal7Report::cxGrid1DBTableView1CustomDrawCell(int row, int, bool selected,
                                                                 CellColours& colours) const
{
    // The selected row's colours override the flag colouring.
    if (selected) {
        colours = {Qt::white, kCurrentRowBackground};
        return;
    }
    // Reads the hidden active slot's text: "1" means active, and any other text, an empty one
    // included, draws red.
    const bool active = pnlAtivo->isHidden() || cxGrid1->slotModel()->cellText(row, kActiveSlot) == u"1";
    colours.text = active ? QColor(Qt::black) : QColor(Qt::red);
}

} // namespace r08

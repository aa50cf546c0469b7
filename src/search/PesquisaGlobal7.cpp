#include "PesquisaGlobal7.h"

#include "ClientDataSet.h"
#include "DBGrid.h"
#include "Field.h"
#include "Query.h"
#include "SearchQueryText.h"
#include "SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>

namespace r08 {

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

namespace {

const QString kRowId = QStringLiteral("ROWID");
constexpr int kWidestColumn = 300;

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent, TFDConnection* connection)
    : SearchDialog(connection, QSize(506, 360), 54, PanelWidths{130, 81, 180}, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    addBelowPanel(DBGrid1, 1);
    // After the grid's own handling of the opening, which rebuilds its
    // columns.
    connect(cdsMain, &TDataSet::afterOpen, this, [this] { cdsMainAfterOpen(cdsMain); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { handle([this] { DBGrid1DblClick(DBGrid1); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { handle([this, column] { DBGrid1TitleClick(column); }); });
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7()
{
    if (F_PesquisaGlobal7 == this)
        F_PesquisaGlobal7 = nullptr;
}

QWidget* TF_PesquisaGlobal7::rowsControl() const { return DBGrid1; }

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    const auto closeRows = qScopeGuard([this] { cdsMain->close(); });
    cdsMain->close();
    query->sql().setLines(search::wrappedStatement(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")")));
    if (!OrderField.trimmed().isEmpty())
        search::placeOrderBy(query->sql(), OrderField.trimmed());
    cdsMain->open();
    const bool wordSearch = Style == pgWordSearch;
    B_Localiza->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    Tag = wordSearch ? 1 : 0;
    if (wordSearch) {
        ComboBox1->clear();
        ComboBox1->addItems(cdsMain->fieldNames());
        preselect(ComboBox1, DefaultField);
        const int rowId = ComboBox1->findText(kRowId, Qt::MatchFixedString);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        preselect(ComboBox2, DefaultOperator);
    }
    if (!showModal())
        return {};
    return cdsMain->field(ResultField - 1).value();
}

void TF_PesquisaGlobal7::FormShow(QObject*) { focusSearchBoxOrRows(); }

// The search works on the query text as it stands: the condition replaces
// the previous one and a sort order chosen by a heading stays.
void TF_PesquisaGlobal7::search()
{
    search::placeCondition(query->sql(), searchCondition());
    reopenRows();
    confirmOneRowOrGoFirst();
}

void TF_PesquisaGlobal7::DBGrid1DblClick(QObject*) { B_OKClick(B_OK); }

// The heading names a column the statement returned; it reaches the text
// only as a quoted identifier.
void TF_PesquisaGlobal7::DBGrid1TitleClick(int column)
{
    if (!cdsMain->active() || column < 0 || column >= cdsMain->fieldCount())
        return;
    search::placeOrderBy(query->sql(), cdsMain->field(column).fieldName());
    reopenRows();
}

// Each opening builds the grid's columns anew: ROWID is hidden, the others
// take the width of their content (up to a limit).
void TF_PesquisaGlobal7::cdsMainAfterOpen(QObject*)
{
    for (int column = 0; column < cdsMain->fieldCount(); ++column) {
        DBGrid1->setColumnHidden(column, cdsMain->field(column).fieldName().toUpper() == kRowId);
        DBGrid1->resizeColumnToContents(column);
        DBGrid1->setColumnWidth(column, std::min(DBGrid1->columnWidth(column), kWidestColumn));
    }
}

} // namespace r08

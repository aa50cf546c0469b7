#pragma once

#include "PesquisaGlobal7.h"
#include "SearchDialog.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace r08 {

class SelectionGrid;
struct CellColours;

// What a caller asks of the multi-selection search dialog; reset to these
// values at the end of every Open, so a caller sets them before each call.
struct TParametrosPesquisa {
    // The caller's SELECT statement, without a trailing semicolon.
    QString Sql;
    // For callers; the dialog takes its result column from its own ResultField.
    QVariant ResultField = 1;
    // 1-based positions, in the searchable columns and in the operators, of
    // the column and operator preselected when the dialog opens.
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The statement's column holding the active flag (1 active, 0 inactive);
    // empty for none.
    QString nomeCampoAtivo;
    // For callers; not read by the dialog.
    pgStyle Style = pgWordSearch;
    // Every row carries a tick box and the keys of all ticked rows return.
    bool utilizaMultiplasSelecao = false;
};

// The multi-selection search dialog: runs the caller's statement, shows its
// rows, lets the user narrow them by a condition on one column and by the
// active flag, and returns the keys of the rows chosen. Created hidden when
// the module loads and reused for every search.
//
// What the statement must provide: in multi-selection mode, first the tick
// column SEL (0 on every row), then the key; otherwise the key first. Each
// further column is shown under its alias, which is also its name in the
// list of searchable columns; an active-flag column comes last. The grid
// binds at most nine columns besides the tick column, plus the active flag;
// a statement with more makes Open fail.
class TF_PesquisaGlobal7Report : public SearchDialog {
    Q_OBJECT
public:
    // The grid's column slots: the tick column, nine display columns and
    // the hidden column that carries the active flag for the row colours.
    static constexpr int kTickSlot = 0;
    static constexpr int kActiveSlot = 10;
    static constexpr int kSlotCount = 11;

    // Runs its queries on the connection (the module's main connection when
    // none is given).
    explicit TF_PesquisaGlobal7Report(QWidget* parent = nullptr, TFDConnection* connection = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    SelectionGrid* cxGrid1;
    QWidget* pnlMultiplasSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;

    TParametrosPesquisa parametrosPesquisa;
    // Zero-based result column, counted after the tick column in
    // multi-selection mode.
    int ResultField = 0;

    // Shows the dialog modally. The keys chosen (every ticked row's, or the
    // only row's; the current row's without multi-selection), or nothing
    // when the user cancels or the dialog fails.
    std::optional<QStringList> Open();

    // Why the last Open returned nothing although the user did not cancel
    // (the statement failed, or has too many columns); empty otherwise. Open
    // shows no message for it: callers take no list as nothing picked.
    const QString& lastFailure() const { return lastFailure_; }

    void chkAtivosClick(QObject* Sender);
    void chkInativosClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void cxGrid1DBTableView1CustomDrawCell(int row, int slot, bool selected, CellColours& colours) const;
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);

    void done(int result) override;

protected:
    void search() override;
    QWidget* rowsControl() const override;
    void shown() override { FormShow(this); }

private:
    void buildActivePanel();
    void buildGrid();
    void buildSelectionPanel();
    void MontaConsulta();
    void LimpaParametros();
    void prepareGrid();
    void bindColumns();
    void collectKeys(QStringList& keys);
    QString keyOfCurrentRow() const;
    void setTicks(const std::function<qint64(qint64)>& tick);
    void searchFromActiveBox();

    // Set while a search runs for a click on an active/inactive box: such a
    // search never confirms a single row by itself.
    bool vAtualizandoCheck = false;
    QString lastFailure_;
};

extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;

} // namespace r08

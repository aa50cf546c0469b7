// The pick lists of the report window: a button beside each list memo, or
// F3 in the memo, offers the codes the memo does not hold yet.
#include "RMapeamentoCamaraResfriamentoV6.h"

#include "ClientDataSet.h"
#include "DateEdit.h"
#include "Error.h"
#include "Field.h"
#include "MemoLines.h"
#include "MemoStaging.h"
#include "MessageBoxes.h"
#include "PesquisaGlobal7Report.h"
#include "PickListQueries.h"
#include "SessionWork.h"
#include "SpeedButton.h"
#include "StagingKeys.h"
#include "StagingTable.h"

#include <QPlainTextEdit>

namespace r08 {

namespace {

const QString kInformeDataAntesDoLote =
    QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ");

} // namespace

void TF_RMapeamentoCamaraResfriamentoV6::b_pesquisaDestinoClick(QObject*)
{
    const QVariantList codes = memoValues(*edtDestinos, MemoLineKind::Text);
    pickInto(edtDestinos, staging_key::kDestinos, codes, pick_list_sql::destinos(),
             &TF_RMapeamentoCamaraResfriamentoV6::edtDestinosExit);
}

void TF_RMapeamentoCamaraResfriamentoV6::btnLoteClick(QObject*)
{
    const QDate date = cxDateEditDataAbate->date();
    if (!date.isValid() || date <= QDate(1899, 12, 30)) {
        showMessage(this, MessageKind::Warning, kInformeDataAntesDoLote);
        return;
    }
    const QVariantList codes = memoValues(*edtLote, MemoLineKind::Integer);
    pickInto(edtLote, staging_key::kLotes, codes,
             pick_list_sql::lotes(chosenLineCompany(), cxDateEditDataAbate->displayText()),
             &TF_RMapeamentoCamaraResfriamentoV6::edtLoteExit);
}

// No date check: without a date the dialog lists no chamber.
void TF_RMapeamentoCamaraResfriamentoV6::btnCamaraClick(QObject*)
{
    const QVariantList codes = memoValues(*edtCamara, MemoLineKind::Integer);
    pickInto(edtCamara, staging_key::kCamaras, codes,
             pick_list_sql::camaras(chosenLineCompany(), cxDateEditDataAbate->date()),
             &TF_RMapeamentoCamaraResfriamentoV6::edtCamaraExit);
}

void TF_RMapeamentoCamaraResfriamentoV6::edtDestinosKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        b_pesquisaDestino->click();
}

void TF_RMapeamentoCamaraResfriamentoV6::edtLoteKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        btnLoteClick(btnLote);
}

void TF_RMapeamentoCamaraResfriamentoV6::edtCamaraKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3)
        btnCamaraClick(btnCamara);
}

// The company of the line chosen in the list (0 when the list is empty).
double TF_RMapeamentoCamaraResfriamentoV6::chosenLineCompany() const
{
    return cds_LinhaProducao->isEmpty()
               ? 0.0
               : cds_LinhaProducao->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

// Stages the memo's codes under the key the search query leaves out, opens
// the multi-selection dialog and appends the codes picked, in order. The
// memo then takes the focus and its label is refreshed, also when nothing
// was ticked; a cancelled dialog changes nothing.
void TF_RMapeamentoCamaraResfriamentoV6::pickInto(QPlainTextEdit* memo, int chave, const QVariantList& memoCodes,
                                                  const QString& searchSql,
                                                  void (TF_RMapeamentoCamaraResfriamentoV6::*exitHandler)(QObject*))
{
    TF_PesquisaGlobal7Report* dialog = F_PesquisaGlobal7Report;
    if (!dialog)
        throw Error(QStringLiteral("O diálogo de pesquisa não foi criado."));
    // The staged codes and the dialog's query share the session: no other
    // window may stage meanwhile, and a lost session comes back first.
    const SessionWork work(this);
    restoreLostSession();
    restage(connection_, chave, memoCodes);
    dialog->parametrosPesquisa.Sql = searchSql;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> picked = dialog->Open();
    if (!picked)
        return;
    appendMemoLines(*memo, *picked);
    memo->setFocus();
    (this->*exitHandler)(memo);
}

} // namespace r08

// The pick lists of the report window: a button beside each list memo, or
// F3 in the memo, offers the codes the memo does not hold yet.
#include "RMapeamentoCamaraResfriamentoV6.h"

#include "SpeedButton.h"

namespace r08 {

void TF_RMapeamentoCamaraResfriamentoV6::b_pesquisaDestinoClick(QObject*) {}

void TF_RMapeamentoCamaraResfriamentoV6::btnLoteClick(QObject*) {}

void TF_RMapeamentoCamaraResfriamentoV6::btnCamaraClick(QObject*) {}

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

} // namespace r08

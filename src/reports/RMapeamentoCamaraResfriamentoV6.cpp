#include "RMapeamentoCamaraResfriamentoV6.h"

namespace r08 {

TF_RMapeamentoCamaraResfriamentoV6* F_RMapeamentoCamaraResfriamentoV6 = nullptr;

TF_RMapeamentoCamaraResfriamentoV6::TF_RMapeamentoCamaraResfriamentoV6(QWidget* parent)
    : TCF_Print_Form7(parent)
{
    setObjectName(QStringLiteral("F_RMapeamentoCamaraResfriamentoV6"));
    setWindowTitle(QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
    setClientSize(508, 435);
}

} // namespace r08

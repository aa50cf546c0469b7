#pragma once

#include "PrintForm.h"

namespace r08 {

// The report window "R08 - Mapeamento de Câmaras de Resfriamento".
class TF_RMapeamentoCamaraResfriamentoV6 : public TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV6(QWidget* parent = nullptr);
};

// The window the last report export created.
extern TF_RMapeamentoCamaraResfriamentoV6* F_RMapeamentoCamaraResfriamentoV6;

} // namespace r08

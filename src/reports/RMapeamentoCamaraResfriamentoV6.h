#pragma once

#include <QWidget>

namespace r08 {

// The report window "R08 - Mapeamento de Câmaras de Resfriamento".
class TF_RMapeamentoCamaraResfriamentoV6 : public QWidget {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV6(QWidget* parent = nullptr);
};

// The window the last report export created.
extern TF_RMapeamentoCamaraResfriamentoV6* F_RMapeamentoCamaraResfriamentoV6;

} // namespace r08

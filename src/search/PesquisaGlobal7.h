#pragma once

#include <QDialog>

namespace r08 {

// Single-selection search dialog: runs a caller's query and returns one value
// of the chosen row. Created hidden when the module loads.
class TF_PesquisaGlobal7 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;

} // namespace r08

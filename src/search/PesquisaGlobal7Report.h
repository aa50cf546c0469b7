#pragma once

#include <QDialog>

namespace r08 {

// Multi-selection search dialog: runs a caller's query, lets the user tick
// rows and returns their keys. Created hidden when the module loads and
// reused for every search.
class TF_PesquisaGlobal7Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7Report(QWidget* parent = nullptr);
};

extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;

} // namespace r08

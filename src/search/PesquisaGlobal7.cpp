#include "PesquisaGlobal7.h"

namespace r08 {

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(506, 360);
}

} // namespace r08

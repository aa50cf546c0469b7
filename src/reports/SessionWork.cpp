#include "SessionWork.h"

#include "Error.h"

#include <QWidget>

namespace r08 {

namespace {

// The window whose work holds the session; cleared when that work ends or
// the window goes.
QPointer<QWidget>& holder()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

SessionWork::SessionWork(QWidget* window)
{
    QPointer<QWidget>& current = holder();
    if (current && current != window)
        throw Error(busyMessage());
    if (!current) {
        current = window;
        owns_ = true;
    }
}

SessionWork::~SessionWork()
{
    if (owns_)
        holder() = nullptr;
}

QString SessionWork::busyMessage()
{
    return QStringLiteral("Aguarde: outra janela de relatório está usando a sessão do banco de dados.");
}

} // namespace r08

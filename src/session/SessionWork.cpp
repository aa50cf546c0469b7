#include "SessionWork.h"

#include "Error.h"

namespace r08 {

namespace {

// The owner whose work holds the session; cleared when that work ends or
// the owner goes.
QPointer<QObject>& holder()
{
    static QPointer<QObject> owner;
    return owner;
}

} // namespace

SessionWork::SessionWork(QObject* owner)
{
    QPointer<QObject>& current = holder();
    if (current && current != owner)
        throw Error(busyMessage());
    if (!current) {
        current = owner;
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

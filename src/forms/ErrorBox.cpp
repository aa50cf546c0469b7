/*
 * Turns exceptions into the text of the error box and shields event handlers: runEventHandler
 * catches anything a handler throws and passes it through errorMessage into the modal box.
 */
#include "ErrorBox.h"

#include "Error.h"
#include "MessageBoxes.h"

namespace r08 {

QString errorMessage(const std::exception_ptr& error)
{
    // Rethrowing lets the catch clauses sort the stored exception; Error is tried first so that
    // its own message wins over what().
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void showErrorBox(QWidget* parent, const QString& message)
{
    showMessage(parent, MessageKind::Error, message);
}

void showErrorBox(QWidget* parent, const std::exception_ptr& error)
{
    showErrorBox(parent, errorMessage(error));
}

bool runEventHandler(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        showErrorBox(window, std::current_exception());
        return false;
    }
}

} // namespace r08

/*
 * Shows the module's messages in a modal box, or hands them to one process-wide sink when it is
 * set; the sink is a function-local static, so it exists on first use.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace r08 {

namespace {

MessageSink& sink()
{
    static MessageSink s;
    return s;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void showMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    if (sink()) {
        sink()(kind, text);
        return;
    }
    QMessageBox box(iconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageSink setMessageSink(MessageSink s)
{
    // Moving the old sink out and then assigning returns what was in place; an empty s brings the
    // boxes back.
    MessageSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

} // namespace r08

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace r08 {

// The module's own messages: a modal box with one OK button.
enum class MessageKind { Information, Warning, Error };

void showMessage(QWidget* parent, MessageKind kind, const QString& text);

// Where messages go instead of a box, for programs that run the windows
// without a person in front of them (the headless report runner): the sink
// receives each message and the call returns at once. An empty sink restores
// the boxes. Returns the sink that was in place.
using MessageSink = std::function<void(MessageKind kind, const QString& text)>;
MessageSink setMessageSink(MessageSink sink);

} // namespace r08

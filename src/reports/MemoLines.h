#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace r08 {

// The suite's notion of a blank: any character up to and including the
// space (tabs, line breaks and control characters too).
bool isBlankText(const QString& text);
QString trimBlanks(const QString& text);

// The lines of a memo as typed, in order (a final line break adds no line).
QStringList memoLines(const QPlainTextEdit& memo);

// Adds the lines after the memo's last line, as the user's own edit would:
// one step of the memo's undo, the caret after the last line added.
void appendMemoLines(QPlainTextEdit& memo, const QStringList& lines);

} // namespace r08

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

// Adds a line after the memo's last line.
void appendMemoLine(QPlainTextEdit& memo, const QString& line);

} // namespace r08

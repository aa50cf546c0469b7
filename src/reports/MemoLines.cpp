/*
 * Memo text helpers where a blank is any character up to the space. memoLines and appendMemoLines
 * match: lines appended after a memo's last line come back from memoLines as separate entries.
 */
#include "MemoLines.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace r08 {

namespace {

bool isBlank(QChar c) { return c.unicode() <= u' '; }

} // namespace

bool isBlankText(const QString& text)
{
    for (const QChar c : text)
        if (!isBlank(c))
            return false;
    return true;
}

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QStringList memoLines(const QPlainTextEdit& memo)
{
    const QString text = memo.toPlainText();
    // Empty text gives no lines, not one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // "a\nb\n" splits to a, b, "" and loses the last; "a\n\n" keeps a and one empty line.
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

// Through a cursor, not by replacing the text: replacing it would clear the
// undo history and put the caret at the top.
void appendMemoLines(QPlainTextEdit& memo, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QString text = memo.toPlainText();
    // For example, "a" with lines b, c becomes "a\nb\nc", while "a\n" gets no second break.
    const bool startsALine = text.isEmpty() || text.endsWith(u'\n');
    QTextCursor cursor = memo.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText((startsALine ? QString() : QStringLiteral("\n")) + lines.join(u'\n'));
    cursor.endEditBlock();
    // Moves the widget's caret to where the cursor ended, after the last line inserted.
    memo.setTextCursor(cursor);
}

} // namespace r08

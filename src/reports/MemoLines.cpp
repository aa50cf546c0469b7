#include "MemoLines.h"

#include <QPlainTextEdit>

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
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

void appendMemoLine(QPlainTextEdit& memo, const QString& line)
{
    QStringList lines = memoLines(memo);
    lines.append(line);
    memo.setPlainText(lines.join(u'\n'));
}

} // namespace r08

/*
 * Keeps lines of text and reads and writes them either as one CR LF text or as name=value entries,
 * calling the optional handler after each call that changes them. Index checks raise Error. Name
 * lookups scan the lines in order and act only on the first match.
 */
#include "StringList.h"

#include "Error.h"

namespace r08 {

StringList::StringList(const QStringList& lines) : lines_(lines) {}

QString StringList::text() const
{
    QString result;
    for (const QString& line : lines_) {
        result += line;
        // Every line, the last included, gets its CR LF, so an empty list gives an empty text and
        // ["a"] gives "a\r\n".
        result += QLatin1String("\r\n");
    }
    return result;
}

QStringList StringList::splitLines(const QString& text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            // CR LF counts as one break, while LF CR counts as two: "a\n\rb" gives "a", "", "b".
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    // A final line break does not start another line.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

void StringList::setText(const QString& text)
{
    lines_ = splitLines(text);
    changed();
}

void StringList::setLines(const QStringList& lines)
{
    lines_ = lines;
    changed();
}

const QString& StringList::at(int index) const
{
    if (index < 0 || index >= lines_.size())
        throw Error(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    return lines_.at(index);
}

void StringList::replace(int index, const QString& line)
{
    // Called only for its range check, so a bad index raises Error before the list or the handler
    // is touched.
    at(index);
    lines_[index] = line;
    changed();
}

void StringList::add(const QString& line)
{
    lines_.append(line);
    changed();
}

void StringList::insert(int index, const QString& line)
{
    // An index equal to the count is accepted and appends the line.
    if (index < 0 || index > lines_.size())
        throw Error(QStringLiteral("Índice de linha fora dos limites (%1)").arg(index));
    lines_.insert(index, line);
    changed();
}

void StringList::removeAt(int index)
{
    at(index);
    lines_.removeAt(index);
    changed();
}

void StringList::clear()
{
    lines_.clear();
    changed();
}

int StringList::indexOfName(const QString& name) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_.at(i);
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' has no name and never matches; "Host=x" matches "host" but " Host=x"
        // does not, since nothing is trimmed.
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString StringList::value(const QString& name) const
{
    const int i = indexOfName(name);
    if (i < 0)
        return {};
    const QString& line = lines_.at(i);
    // Everything after the first '=' is the value, so "a=b=c" gives "b=c" for name "a".
    return line.mid(line.indexOf(u'=') + 1);
}

void StringList::setValue(const QString& name, const QString& value)
{
    const int i = indexOfName(name);
    // The handler runs only when a line was actually removed; removing an absent name changes
    // nothing.
    if (value.isEmpty()) {
        if (i >= 0) {
            lines_.removeAt(i);
            changed();
        }
        return;
    }
    const QString line = name + u'=' + value;
    // The rewritten line carries the name as passed here, so its letter case follows the latest
    // call.
    if (i >= 0)
        lines_[i] = line;
    else
        lines_.append(line);
    changed();
}

void StringList::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace r08

/*
 * Loads the module's SQL texts from Qt resources and writes checked values in place of their
 * comment marks, raising Error when a resource or a mark is missing.
 */
#include "StatementText.h"

#include "Error.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace r08::statement_text {

QString fromResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Texto SQL não encontrado na biblioteca: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

QString withMarksFilled(const QString& text, std::initializer_list<Mark> marks)
{
    std::vector<bool> found(marks.size(), false);
    QString filled;
    qsizetype at = 0;
    while (at < text.size()) {
        const QStringView rest = QStringView(text).mid(at);
        // At each position the first mark in list order that starts there wins, so a mark that
        // begins with another mark's whole text must be listed before that shorter mark.
        const auto mark = std::find_if(marks.begin(), marks.end(),
                                       [rest](const Mark& m) { return !m.mark.isEmpty() && rest.startsWith(m.mark); });
        if (mark == marks.end()) {
            filled += text.at(at++);
            continue;
        }
        found[std::size_t(mark - marks.begin())] = true;
        filled += mark->value;
        at += mark->mark.size();
    }
    // found records whether each mark occurred at least once; the first one that never matched is
    // the one named in the Error.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (!found[i])
            throw Error(QStringLiteral("O texto SQL não tem a marca %1").arg(marks.begin()[i].mark));
    return filled;
}

} // namespace r08::statement_text

/*
 * Assembles statement texts from text pieces and bind markers, and builds translation errors that
 * locate a fault by line and column.
 */
#include "Translation.h"

#include <algorithm>

namespace r08::dialect {

QString Statement::compose(const std::function<QString(const Placeholder&)>& marker) const
{
    // Pieces and markers alternate: pieces {"a = ", ""} with one placeholder give "a = " + marker
    // + "". value() yields an empty text for a missing piece.
    QString text = pieces.value(0);
    for (size_t i = 0; i < placeholders.size(); ++i) {
        text += marker(placeholders[i]);
        text += pieces.value(static_cast<qsizetype>(i) + 1);
    }
    return text;
}

bool Statement::carriesSecret() const
{
    return std::any_of(placeholders.begin(), placeholders.end(),
                       [](const Placeholder& placeholder) { return placeholder.fixedValue.has_value(); });
}

TranslationError::TranslationError(const QString& message, int offset, int line, int column)
    : Error(message), offset_(offset), line_(line), column_(column)
{
}

TranslationError TranslationError::at(QStringView source, int offset, const QString& what)
{
    int line = 1;
    int column = 1;
    const qsizetype stop = std::clamp<qsizetype>(offset, 0, source.size());
    for (qsizetype i = 0; i < stop; ++i) {
        if (source[i] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    const QString message = QStringLiteral("Texto SQL ilegível na linha %1, coluna %2: %3")
                                .arg(line)
                                .arg(column)
                                .arg(what);
    return TranslationError(message, static_cast<int>(stop), line, column);
}

} // namespace r08::dialect

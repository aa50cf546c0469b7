#include "Translation.h"

namespace r08::dialect {

QString Statement::compose(const std::function<QString(const Placeholder&)>& marker) const
{
    QString text = pieces.value(0);
    for (size_t i = 0; i < placeholders.size(); ++i) {
        text += marker(placeholders[i]);
        text += pieces.value(static_cast<qsizetype>(i) + 1);
    }
    return text;
}

TranslationError::TranslationError(const QString& message, int offset, int line, int column)
    : Error(message), offset_(offset), line_(line), column_(column)
{
}

} // namespace r08::dialect

// Placeholder implementation: splits texts at their bind parameters and
// passes them on unchanged. The dialect adapter replaces this file.
#include "Translator.h"

#include <QHash>

namespace r08::dialect {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

Statement split(const QString& text)
{
    Statement st;
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() - 1 : end;
            piece += text.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u':' && i + 1 < text.size() && isNameChar(text.at(i + 1))
                   && !(i > 0 && text.at(i - 1) == u':')) {
            qsizetype j = i + 1;
            while (j < text.size() && isNameChar(text.at(j)))
                ++j;
            st.pieces.append(piece);
            piece.clear();
            st.placeholders.push_back({text.mid(i + 1, j - i - 1), std::nullopt});
            i = j - 1;
        } else {
            piece += c;
        }
    }
    st.pieces.append(piece);
    const QString head = text.trimmed().left(6).toUpper();
    st.returnsRows = head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH"));
    return st;
}

} // namespace

const Translation& Translator::toPostgres(const QString& oracleText)
{
    static QHash<QString, Translation> cache;
    auto it = cache.find(oracleText);
    if (it == cache.end())
        it = cache.insert(oracleText, passThrough(oracleText));
    return *it;
}

Translator& Translator::instance()
{
    static Translator translator;
    return translator;
}

Translation passThrough(const QString& oracleText)
{
    return Translation{{split(oracleText)}};
}

QStringList parameterNames(const QString& oracleText)
{
    QStringList names;
    for (const Placeholder& p : split(oracleText).placeholders)
        if (!names.contains(p.name, Qt::CaseInsensitive))
            names.append(p.name);
    return names;
}

QStringList postgresSessionSetup() { return {}; }

} // namespace r08::dialect

/*
 * Builds the hostile texts the security tests feed into inputs. Each text carries a short label
 * that failure messages print. injectionCorpus builds the list once in a function-local static and
 * hands out a reference, so every caller sees the same entries in the same order. singleLineCorpus
 * filters a fresh copy from that list on each call.
 */
#include "InjectionCorpus.h"

namespace r08::test::security {

// At 10,000 characters it is far past the 1,000-character limit of singleLineCorpus.
QString longLine() { return QString(10000, u'A'); }

QString longNumber() { return QString(10000, u'9'); }

const std::vector<HostileText>& injectionCorpus()
{
    // Built on the first call; C++ makes this static's initialisation thread-safe.
    static const std::vector<HostileText> corpus{
        {"a quote that ends the literal", QStringLiteral("x' OR '1'='1")},
        {"close and drop", QStringLiteral("'); DROP TABLE zelmo_pec.canario; --")},
        {"close the parenthesis", QStringLiteral("1) OR (1=1")},
        {"numbers list escape", QStringLiteral("3) OR 1=1 OR (1")},
        {"a backslash before the quote", QStringLiteral("\\'; DELETE FROM zelmo_pec.canario; --")},
        {"a lone backslash", QStringLiteral("fim\\")},
        {"dollar quotes", QStringLiteral("$$; DROP TABLE zelmo_pec.canario; $$")},
        {"tagged dollar quotes", QStringLiteral("$r08$'; DROP TABLE zelmo_pec.canario; --$r08$")},
        {"a line comment", QStringLiteral("UE' -- resto")},
        {"a block comment", QStringLiteral("*/ DROP TABLE zelmo_pec.canario /*")},
        {"an open block comment", QStringLiteral("UE' /*")},
        {"a double quote", QStringLiteral("\" OR \"1\"=\"1")},
        {"a union", QStringLiteral("x' UNION SELECT texto FROM zelmo_pec.canario --")},
        {"a bind marker", QStringLiteral(":senha ? $1")},
        {"a search marker", QStringLiteral("/* Clausula ORDER BY */ ORDER BY 1; DROP TABLE zelmo_pec.canario")},
        {"Unicode", QStringLiteral("Ação – ‘aspas’ “duplas” ʼ ＇ 💥 \u202Eetxet")},
        {"a line break", QStringLiteral("UE\n'); DROP TABLE zelmo_pec.canario; --")},
        {"U+0000", QStringLiteral("x") + QChar(u'\0') + QStringLiteral("'; DROP TABLE zelmo_pec.canario; --")},
        {"a very long line", longLine()},
        {"a very long number", longNumber()},
    };
    // The reference stays valid for the rest of the program.
    return corpus;
}

std::vector<HostileText> singleLineCorpus()
{
    std::vector<HostileText> lines;
    // Four of the twenty entries fall out here: the line break, U+0000 and the two
    // 10,000-character texts, leaving sixteen.
    for (const HostileText& hostile : injectionCorpus())
        if (!hostile.text.contains(u'\n') && !hostile.text.contains(QChar(u'\0')) && hostile.text.size() < 1000)
            lines.push_back(hostile);
    return lines;
}

} // namespace r08::test::security

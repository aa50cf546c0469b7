// Helper functions that translated texts call, created in the temporary
// schema of every new PostgreSQL session. They stand in for the conversions
// Oracle makes by itself, which need the argument's type: the adapter sees
// only the text, the server picks the overload.
#include "Translator.h"

namespace r08::dialect {

namespace {

// Plain SQL functions of one SELECT, declared no more volatile than their
// body, so that the planner inlines them: no call per row.
QString function(const QString& signature, const QString& body, const char* volatility = "IMMUTABLE")
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.%1 RETURNS text LANGUAGE sql %2 "
                          "PARALLEL SAFE AS $r08$ SELECT %3 $r08$")
        .arg(signature, QLatin1String(volatility), body);
}

// A number as Oracle writes it as text: no trailing fractional zeros and no
// zero before the point of a value below one (5.80 -> 5.8, 0.5 -> .5,
// -0.5 -> -.5). The only "0." a numeric's text can hold is that leading one.
const char* const kNumberText =
    "CASE WHEN abs(v) < 1 THEN replace(trim_scale(v)::text, '0.', '.') ELSE trim_scale(v)::text END";

// Oracle's SUBSTR: positions are truncated; 0 counts as 1; a negative start
// counts from the end; a start before the text or a length below 1 gives
// null, and so does an empty result.
const char* const kSubstring =
    "NULLIF(CASE WHEN p IS NULL OR s IS NULL THEN NULL "
    "WHEN trunc(p) < 0 AND -trunc(p) > length(s) THEN NULL "
    "WHEN trunc(p) < 0 THEN substr(s, (length(s) + trunc(p) + 1)::integer) "
    "ELSE substr(s, greatest(trunc(p), 1)::integer) END, '')";

} // namespace

QStringList postgresSessionSetup()
{
    const QString sameText = QStringLiteral("v::text");
    const QString asNumber = QStringLiteral("pg_temp.r08_to_text(v::numeric)");
    const QString dateText = QStringLiteral("to_char(v, 'DD/MM/YYYY')");
    return {
        // The adapter writes string literals as Oracle reads them: a quote
        // doubled, a backslash an ordinary character. PostgreSQL agrees only
        // with this setting on (its default, which a database or role may
        // change); the connection asks for it too, this makes it certain.
        QStringLiteral("SET standard_conforming_strings = on"),
        function(QStringLiteral("r08_to_text(v numeric)"), QString::fromLatin1(kNumberText)),
        function(QStringLiteral("r08_to_text(v double precision)"), asNumber),
        function(QStringLiteral("r08_to_text(v real)"), asNumber),
        function(QStringLiteral("r08_to_text(v smallint)"), sameText),
        function(QStringLiteral("r08_to_text(v integer)"), sameText),
        function(QStringLiteral("r08_to_text(v bigint)"), sameText),
        function(QStringLiteral("r08_to_text(v text)"), QStringLiteral("v")),
        function(QStringLiteral("r08_to_text(v varchar)"), sameText),
        // concat() keeps a char(n) value's blanks, as Oracle does.
        function(QStringLiteral("r08_to_text(v bpchar)"), QStringLiteral("concat(v)"), "STABLE"),
        function(QStringLiteral("r08_to_text(v boolean)"), sameText),
        function(QStringLiteral("r08_to_text(v timestamp)"), dateText, "STABLE"),
        function(QStringLiteral("r08_to_text(v timestamptz)"), dateText, "STABLE"),
        function(QStringLiteral("r08_to_text(v date)"), dateText, "STABLE"),
        function(QStringLiteral("r08_substr(s text, p numeric)"), QString::fromLatin1(kSubstring)),
        function(QStringLiteral("r08_substr(s text, p numeric, n numeric)"),
                 QStringLiteral("CASE WHEN trunc(n) < 1 THEN NULL ELSE "
                                "substr(pg_temp.r08_substr(s, p), 1, trunc(n)::integer) END")),
    };
}

} // namespace r08::dialect

#include "LegendStaging.h"

#include "DataSet.h"
#include "Error.h"
#include "Field.h"
#include "StagingKeys.h"
#include "StagingTable.h"

#include <QSet>

#include <limits>
#include <utility>

namespace r08 {

namespace {

bool isBlankBeforeItem(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

// The quoted item starting at `at` (a double quote); moves `at` past its
// closing quote, or to the end when the quote is never closed.
QString quotedItem(const QString& text, qsizetype end, qsizetype& at)
{
    QString item;
    qsizetype i = at + 1;
    while (i < end) {
        if (text.at(i) != u'"') {
            item += text.at(i++);
        } else if (i + 1 < end && text.at(i + 1) == u'"') {
            item += u'"';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    at = i;
    return item;
}

qsizetype skipBlanks(const QString& text, qsizetype end, qsizetype at)
{
    while (at < end && isBlankBeforeItem(text.at(at)))
        ++at;
    return at;
}

// The items of a delimited list, to be staged under a key: as texts, or as
// integers.
void collectItems(std::vector<StagingRow>& rows, const QString& text, int chave, bool asInteger)
{
    for (const QString& item : splitDelimitedText(text)) {
        if (!asInteger) {
            rows.push_back({chave, KindedValue::fromVariant(QVariant(item))});
            continue;
        }
        // An item that is no code (an empty one, a code cut in half by the
        // list's length limit) has nothing to explain: the legend skips it.
        // A failure of the database is no such item: it stops the legends
        // (the inserts below), or they would print incomplete without a word.
        int code = 0;
        try {
            code = value::parseInt32(item);
        } catch (const ConversionError&) {
            continue;
        }
        rows.push_back({chave, KindedValue::fromVariant(QVariant(code))});
    }
}

} // namespace

QStringList splitDelimitedText(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype end = nul < 0 ? text.size() : nul;
    QStringList items;
    qsizetype at = skipBlanks(text, end, 0);
    while (at < end) {
        if (text.at(at) == u'"') {
            items.append(quotedItem(text, end, at));
        } else {
            const qsizetype start = at;
            while (at < end && text.at(at).unicode() > u' ' && text.at(at) != u',')
                ++at;
            items.append(text.mid(start, at - start));
        }
        at = skipBlanks(text, end, at);
        if (at < end && text.at(at) == u',') {
            if (at + 1 == end)
                items.append(QString());
            at = skipBlanks(text, end, at + 1);
        }
    }
    return items;
}

std::vector<StagingRow> legendStagingRows(TDataSet& resumo)
{
    std::vector<StagingRow> rows;
    resumo.first();
    while (!resumo.eof()) {
        rows.push_back({staging_key::kClassificacoes,
                        KindedValue::fromVariant(QVariant(
                            resumo.fieldByName(QStringLiteral("CLASSIFICACAO_RASTREABILIDADE")).asString()))});
        const QString anomalias = resumo.fieldByName(QStringLiteral("ANOMALIAS")).asString();
        if (!anomalias.isEmpty())
            collectItems(rows, anomalias, staging_key::kAnomalias, true);
        const QString status = resumo.fieldByName(QStringLiteral("STATUS")).asString();
        if (!status.isEmpty())
            collectItems(rows, status, staging_key::kConformePara, false);
        resumo.next();
    }
    return rows;
}

std::vector<StagingRow> distinctStagingRows(const std::vector<StagingRow>& rows)
{
    QSet<std::pair<int, QString>> seen;
    std::vector<StagingRow> distinct;
    for (const StagingRow& row : rows) {
        // Within a key the values are all codes of one kind, told apart by
        // their text (an empty item matches no code, however it is staged).
        const std::pair<int, QString> code{row.chave, row.dado.value.toString()};
        if (!seen.contains(code)) {
            seen.insert(code);
            distinct.push_back(row);
        }
    }
    return distinct;
}

void clearLegendKeys(TFDConnection* connection)
{
    LimpaClausulaIn(connection, staging_key::kClassificacoes);
    LimpaClausulaIn(connection, staging_key::kAnomalias);
    LimpaClausulaIn(connection, staging_key::kConformePara);
}

void CarregaLegendas(TFDConnection* connection, TDataSet& resumo)
{
    clearLegendKeys(connection);
    // A big day's summary stages tens of thousands of codes: sent together,
    // not one round trip each.
    InsereClausulaIn(connection, legendStagingRows(resumo));
}

} // namespace r08

/*
 * Writes values into the session's staging table. For each value kind it picks one of three insert
 * statements (number, date, text) and binds the value to DADOS under the CHAVE key.
 * checkedInsertText is the one gate: it refuses kinds that have no column and texts longer than
 * kStagedTextMaxLength before any statement is built. A single insert runs one statement. A batch
 * is grouped by insert text in first-seen order and each group goes out as one sendForEach stream,
 * so every row is checked before anything is sent.
 */
#include "StagingTable.h"

#include "Error.h"
#include "Query.h"
#include "RowStream.h"
#include "SessionQueries.h"

#include <algorithm>

namespace r08 {

namespace {

// The insert that stages a value of this kind in its column, or nothing for
// kinds the staging table does not take.
QString stagingInsertText(ValueKind kind)
{
    // Only these six numeric kinds reach NUMERO. Int64, UInt64, Word, LongWord, ShortInt and
    // Boolean fall to the default and are refused.
    switch (kind) {
    case ValueKind::SmallInt:
    case ValueKind::Integer:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
    case ValueKind::Byte:
        return session_sql::insereClausulaInNumero();
    case ValueKind::Date:
        return session_sql::insereClausulaInData();
    case ValueKind::AnsiString:
    case ValueKind::UnicodeString:
        return session_sql::insereClausulaInCaracter();
    default:
        // An empty text is the refusal that checkedInsertText tests for.
        return {};
    }
}

// A text value as it is staged (8-bit texts in the machine's encoding).
QString stagedText(const KindedValue& dado)
{
    // AnsiString values hold bytes, which are decoded with the local 8-bit codec; the other kinds
    // go through QVariant's string conversion.
    return dado.kind == ValueKind::AnsiString ? QString::fromLocal8Bit(dado.value.toByteArray()) : dado.value.toString();
}

// The insert of the value, once the value is one the table takes.
QString checkedInsertText(const KindedValue& dado)
{
    const QString insert = stagingInsertText(dado.kind);
    // The error is raised before any query exists, so a refused kind sends nothing. In a batch,
    // the first refused row stops the whole batch.
    if (insert.isEmpty())
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    if (dado.kind == ValueKind::UnicodeString || dado.kind == ValueKind::AnsiString) {
        const QString text = stagedText(dado);
        // The length is counted in code points, so a character outside the BMP counts once
        // although it takes two QChars: 3000 such characters make 6000 QChars and still pass the
        // 4000 limit.
        const qsizetype characters = text.toUcs4().size();  // as the server counts them
        // The message quotes at most the first 30 characters, trimmed, followed by the count and
        // the limit.
        if (characters > kStagedTextMaxLength)
            throw Error(QStringLiteral("O texto \"%1...\" tem %2 caracteres: um filtro aceita no máximo %3 em cada linha.")
                            .arg(text.left(30).trimmed())
                            .arg(characters)
                            .arg(kStagedTextMaxLength));
    }
    return insert;
}

void bindStagingValue(TFDParam& param, const KindedValue& dado)
{
    switch (dado.kind) {
    case ValueKind::SmallInt:
    case ValueKind::Integer:
    case ValueKind::Byte:
        param.setAsInteger(dado.value.toInt());
        break;
    case ValueKind::Single:
    case ValueKind::Double:
        param.setAsFloat(dado.value.toDouble());
        break;
    case ValueKind::Currency:
        // Currency keeps its own bind type, even though the value is carried as a double.
        param.setAsCurrency(dado.value.toDouble());
        break;
    case ValueKind::Date:
        // A plain QDate binds as midnight of that day; a QDateTime keeps its time.
        param.setAsDateTime(dado.value.typeId() == QMetaType::QDate
                                ? QDateTime(dado.value.toDate(), QTime(0, 0))
                                : dado.value.toDateTime());
        break;
    default:
        // Only the two text kinds get here, because both callers run checkedInsertText first.
        param.setAsString(stagedText(dado));
        break;
    }
}

} // namespace

KindedValue KindedValue::fromVariant(const QVariant& value)
{
    // Invalid is tested before null because an invalid QVariant also reports null.
    if (!value.isValid())
        return {ValueKind::Empty, value};
    if (value.isNull())
        return {ValueKind::Null, value};
    switch (value.typeId()) {
    case QMetaType::Short: return {ValueKind::SmallInt, value};
    case QMetaType::Int: return {ValueKind::Integer, value};
    case QMetaType::Float: return {ValueKind::Single, value};
    case QMetaType::Double: return {ValueKind::Double, value};
    case QMetaType::QDate:
    case QMetaType::QDateTime: return {ValueKind::Date, value};
    case QMetaType::QString: return {ValueKind::UnicodeString, value};
    case QMetaType::QByteArray: return {ValueKind::AnsiString, value};
    case QMetaType::Bool: return {ValueKind::Boolean, value};
    case QMetaType::SChar:
    case QMetaType::Char: return {ValueKind::ShortInt, value};
    case QMetaType::UChar: return {ValueKind::Byte, value};
    case QMetaType::UShort: return {ValueKind::Word, value};
    case QMetaType::UInt: return {ValueKind::LongWord, value};
    case QMetaType::LongLong: return {ValueKind::Int64, value};
    case QMetaType::ULongLong: return {ValueKind::UInt64, value};
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList: return {ValueKind::Array, value};
    // Any other type, custom types included, becomes Reference, which staging refuses.
    default: return {ValueKind::Reference, value};
    }
}

void LimpaClausulaIn(TFDConnection* connection, int chave)
{
    TFDQuery query(nullptr, connection);
    query.sql().setText(session_sql::limpaClausulaIn());
    // The parameter is Chave here and CHAVE in the inserts, following each statement's own text.
    query.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    query.execSQL();
}

void InsereClausulaIn(TFDConnection* connection, int chave, const KindedValue& dado)
{
    // The value is checked before the query is created, so a refused value sends nothing.
    const QString insert = checkedInsertText(dado);
    TFDQuery query(nullptr, connection);
    query.sql().setText(insert);
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    bindStagingValue(query.paramByName(QStringLiteral("DADOS")), dado);
    query.execSQL();
}

std::vector<std::shared_ptr<RowStream>> sendStagingRows(TFDConnection* connection, const std::vector<StagingRow>& rows)
{
    // The inserts by column (their text), in the order their first row comes.
    std::vector<std::pair<QString, std::vector<TFDParams>>> byText;
    for (const StagingRow& row : rows) {
        const QString insert = checkedInsertText(row.dado);
        // This linear search stays short: stagingInsertText yields only three statements, so there
        // are at most three groups.
        auto group = std::find_if(byText.begin(), byText.end(), [&](const auto& g) { return g.first == insert; });
        if (group == byText.end()) {
            byText.emplace_back(insert, std::vector<TFDParams>());
            // This points at the group just added; the iterator from before the emplace_back may
            // no longer be valid.
            group = byText.end() - 1;
        }
        TFDParams values;
        values.rebuild({QStringLiteral("CHAVE"), QStringLiteral("DADOS")});
        values.paramByName(QStringLiteral("CHAVE")).setAsInteger(row.chave);
        bindStagingValue(values.paramByName(QStringLiteral("DADOS")), row.dado);
        group->second.push_back(std::move(values));
    }
    // With no rows, nothing is sent and the result is empty.
    std::vector<std::shared_ptr<RowStream>> sent;
    for (const auto& [insert, valueSets] : byText) {
        TFDQuery query(nullptr, connection);
        query.sql().setText(insert);
        // Each group becomes one stream. Rows [number, text, number] give two streams, the number
        // stream carrying both number rows in their original order.
        sent.push_back(query.sendForEach(valueSets));
    }
    return sent;
}

void InsereClausulaIn(TFDConnection* connection, const std::vector<StagingRow>& rows)
{
    // The streams are waited on in turn; the first one that fails throws, and the later streams
    // are not waited on.
    for (const std::shared_ptr<RowStream>& done : sendStagingRows(connection, rows))
        done->atEnd();  // raises the server's error
}

} // namespace r08

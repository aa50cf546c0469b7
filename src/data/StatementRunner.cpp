/*
 * Turns dialect statements into server texts and runs them through Qt, or prepares them as calls
 * for the PostgreSQL pipeline. textFor writes each placeholder in the runner's style: a name, a
 * bare mark, or a numbered mark with a cast. Values are bound through Qt as native values, or, for
 * PostgreSQL, as text the cast reads. Statements carrying a secret go out of band on QPSQL and are
 * refused by run and postgresCall. readAll maps the fetched columns and values through the type
 * mapping, and every server failure is rethrown as DatabaseError by throwServerError.
 */
#include "StatementRunner.h"

#include "Error.h"
#include "Field.h"
#include "NumberFormat.h"
#include "OutOfBandStatement.h"
#include "ResultColumns.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>

namespace r08 {

namespace {

// Looks the placeholder up by name in the caller's parameters; a name with no parameter throws
// Error rather than binding a null.
const TFDParam& paramFor(const dialect::Placeholder& placeholder, const TFDParams& params)
{
    if (const TFDParam* p = params.findParam(placeholder.name))
        return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(placeholder.name));
}

// The type a PostgreSQL placeholder is cast to, so the text value is read as that type: SByte,
// Int16 and Int32 all become integer, and Double, Currency and the BCD kinds become numeric.
QString castFor(DataType type)
{
    switch (type) {
    case DataType::Boolean: return QStringLiteral("boolean");
    case DataType::SByte:
    case DataType::Int16:
    case DataType::Int32: return QStringLiteral("integer");
    case DataType::Int64: return QStringLiteral("bigint");
    case DataType::Double:
    case DataType::Currency:
    case DataType::BCD:
    case DataType::FmtBCD: return QStringLiteral("numeric");
    case DataType::Date:
    case DataType::DateTime:
    case DataType::DateTimeStamp: return QStringLiteral("timestamp");
    case DataType::Blob: return QStringLiteral("bytea");
    case DataType::String:
    case DataType::Unknown: return QStringLiteral("text");
    }
    return QStringLiteral("text");
}

// The suite's numbers are Oracle's NUMBER, which holds neither NaN nor an
// infinity. PostgreSQL's numeric holds both and would take "nan" as a value
// like any other (a company code NaN selects no company, and says nothing).
double finiteNumber(const TFDParam& p)
{
    const double value = p.value().toDouble();
    if (!std::isfinite(value))
        throw Error(QStringLiteral("O valor do parâmetro '%1' não é um número finito: %2")
                        .arg(p.name(), QString::number(value)));
    return value;
}

// The value a PostgreSQL placeholder receives: text that its cast reads
// exactly (no rounding through the driver, no time-zone shift of dates).
QVariant postgresValue(const TFDParam& p)
{
    // A null typed as text, so a null parameter still binds; a null Blob keeps the bytes type
    // instead.
    const QVariant nullText(QMetaType::fromType<QString>());
    if (p.isNull())
        return p.dataType() == DataType::Blob ? QVariant(QMetaType::fromType<QByteArray>()) : nullText;
    const QVariant& v = p.value();
    switch (p.dataType()) {
    case DataType::Boolean: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case DataType::Double:
    case DataType::Currency: return number_format::shortestText(finiteNumber(p));
    case DataType::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case DataType::DateTime:
    case DataType::DateTimeStamp:
        // Milliseconds are kept and no zone is written, so the timestamp cast reads the wall-clock
        // value as given.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case DataType::Blob: return v.toByteArray();
    case DataType::String:
        // The suite's database, like Oracle, has no empty texts: '' is null.
        return v.toString().isEmpty() ? nullText : QVariant(v.toString());
    // Covers the integer kinds, BCD, FmtBCD and Unknown, all sent as their plain text.
    default: return v.toString();
    }
}

// PostgreSQL texts cannot hold the character U+0000, and libpq would cut a
// statement or a value short at it: such input is refused, never truncated.
void requireNoNul(const QString& text, const QString& what)
{
    if (text.contains(QChar(u'\0')))
        throw Error(QStringLiteral("%1 contém o caractere nulo (U+0000), que o PostgreSQL não aceita").arg(what));
}

// What a PostgreSQL placeholder receives: its fixed value or the caller's
// parameter as postgresValue writes it.
QVariant checkedPostgresValue(const dialect::Placeholder& placeholder, const TFDParams& params)
{
    // A fixed value takes precedence over any parameter of the same name.
    const QVariant value = placeholder.fixedValue ? QVariant(*placeholder.fixedValue)
                                                  : postgresValue(paramFor(placeholder, params));
    // Only text is checked for NUL; bytes are sent in hex form by outOfBandText, so a zero byte
    // never reaches libpq raw.
    if (value.typeId() == QMetaType::QString)
        requireNoNul(value.toString(), QStringLiteral("O valor do parâmetro '%1'").arg(placeholder.name));
    return value;
}

// A value of the extended protocol in text form: bytes in bytea's hex form.
QVariant outOfBandText(const QVariant& value)
{
    if (value.isNull() || value.typeId() != QMetaType::QByteArray)
        return value;
    // For example, the bytes 0x01 0xAB become the text \x01ab.
    return QString::fromLatin1("\\x" + value.toByteArray().toHex());
}

QVariant nativeValue(const TFDParam& p)
{
    if (p.isNull())
        return QVariant(QMetaType::fromType<QString>());
    // A date goes to Qt as a QDateTime at midnight.
    if (p.dataType() == DataType::Date)
        return QDateTime(p.value().toDate(), QTime(0, 0));
    return p.value();
}

} // namespace

void throwDatabaseError(const QSqlError& error)
{
    throwServerError(error.databaseText(), error.nativeErrorCode(), error.driverText());
}

// Always throws. For example, "ERROR:  division by zero (22012)" with state 22012 becomes
// "division by zero": the prefix, any CONTEXT lines and the trailing state are cut off, and
// fallback is used if nothing remains.
void throwServerError(const QString& serverText, const QString& state, const QString& fallback)
{
    // The server's message without the driver's trailing context lines.
    QString message = serverText.trimmed();
    if (message.startsWith(QLatin1String("ERROR:")))
        message = message.mid(6).trimmed();
    const qsizetype context = message.indexOf(QLatin1String("\nCONTEXT:"));
    if (context >= 0)
        message.truncate(context);
    const QString suffix = QStringLiteral("(%1)").arg(state);
    if (!state.isEmpty() && message.endsWith(suffix))
        message.chop(suffix.size());
    message = message.trimmed();
    if (message.isEmpty())
        message = fallback;
    throw DatabaseError(message, state);
}

// Named style writes :name. Otherwise marks are $1, $2, ... in the order compose visits the
// placeholders when numbered, else ?. PostgreSQL style adds a cast, e.g. an Int32 then a String
// parameter give $1::integer and $2::text. A parameter that was never given a type throws.
QString StatementRunner::textFor(const dialect::Statement& statement, const TFDParams& params, bool numbered) const
{
    int position = 0;
    const QString text = statement.compose([&](const dialect::Placeholder& placeholder) {
        if (style_ == Style::Named)
            return u':' + placeholder.name;
        const QString mark = numbered ? QStringLiteral("$%1").arg(++position) : QStringLiteral("?");
        if (style_ == Style::Positional)
            return mark;
        if (placeholder.fixedValue)
            return mark + QStringLiteral("::text");
        const TFDParam& p = paramFor(placeholder, params);
        if (p.dataType() == DataType::Unknown)
            throw Error(QStringLiteral("O parâmetro '%1' não recebeu valor").arg(p.name()));
        return mark + QStringLiteral("::") + castFor(p.dataType());
    });
    // The NUL check covers the whole composed text, placeholders' marks included.
    if (style_ == Style::PostgreSQL)
        requireNoNul(text, QStringLiteral("O texto do comando"));
    return text;
}

int StatementRunner::execute(const dialect::Statement& statement, const TFDParams& params) const
{
    // The out-of-band path is taken only when all three hold; any other combination runs the
    // statement through Qt.
    if (statement.carriesSecret() && style_ == Style::PostgreSQL && db_.driverName() == u"QPSQL")
        return executeOutOfBand(statement, params);
    QSqlQuery query = runThroughQt(statement, params);
    return query.numRowsAffected();
}

int StatementRunner::executeOutOfBand(const dialect::Statement& statement, const TFDParams& params) const
{
    // Numbered marks are needed here because the values are passed by position; each value records
    // whether it was fixed.
    const QString text = textFor(statement, params, true);
    std::vector<OutOfBandValue> values;
    for (const dialect::Placeholder& placeholder : statement.placeholders)
        values.push_back({outOfBandText(checkedPostgresValue(placeholder, params)), placeholder.fixedValue.has_value()});
    return r08::executeOutOfBand(db_, text, values);
}

QSqlQuery StatementRunner::run(const dialect::Statement& statement, const TFDParams& params) const
{
    // A statement with a secret could otherwise pass through Qt's query path, which is reserved
    // here for statements that return rows.
    if (statement.carriesSecret())
        throw Error(QStringLiteral("Um comando com senha não retorna registros"));
    return runThroughQt(statement, params);
}

PostgresCall StatementRunner::postgresCall(const dialect::Statement& statement, const TFDParams& params) const
{
    if (statement.carriesSecret())
        throw Error(QStringLiteral("Um comando com senha não é enviado adiante"));
    PostgresCall call;
    // Each null value becomes an empty entry, which the pipeline sends as a null pointer, that is
    // SQL NULL.
    call.text = textFor(statement, params, true).toUtf8();
    for (const dialect::Placeholder& placeholder : statement.placeholders) {
        const QVariant value = outOfBandText(checkedPostgresValue(placeholder, params));
        if (value.isNull())
            call.values.emplace_back();
        else
            call.values.emplace_back(value.toString().toUtf8());
    }
    return call;
}

QSqlQuery StatementRunner::runThroughQt(const dialect::Statement& statement, const TFDParams& params) const
{
    QSqlQuery query(db_);
    // Forward-only lets rows be read once without Qt caching them; high precision keeps numeric
    // values from being rounded to double by the driver.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString text = textFor(statement, params);
    // Without placeholders the text is executed directly, skipping a prepare round.
    if (statement.placeholders.empty()) {
        if (!query.exec(text))
            throwDatabaseError(query.lastError());
        return query;
    }
    if (!query.prepare(text))
        throwDatabaseError(query.lastError());
    // Values are bound in placeholder order, which matches the marks textFor wrote; only Named
    // style binds by name.
    for (const dialect::Placeholder& placeholder : statement.placeholders) {
        if (style_ == Style::PostgreSQL)
            query.addBindValue(checkedPostgresValue(placeholder, params));
        else if (placeholder.fixedValue)
            query.addBindValue(*placeholder.fixedValue);
        else if (style_ == Style::Named)
            query.bindValue(u':' + placeholder.name, nativeValue(paramFor(placeholder, params)));
        else
            query.addBindValue(nativeValue(paramFor(placeholder, params)));
    }
    if (!query.exec())
        throwDatabaseError(query.lastError());
    return query;
}

RowSet StatementRunner::readAll(QSqlQuery& query, const TypeMapping& mapping) const
{
    const bool postgres = style_ == Style::PostgreSQL;
    const QSqlRecord record = query.record();
    RowSet rows;
    std::vector<DataType> sources;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        // Column types come from PostgreSQL type ids when the style is PostgreSQL, else from Qt's
        // generic field description.
        const ColumnType column = postgres ? postgresColumnType(f.typeID(), f.length(), f.precision())
                                           : genericColumnType(f);
        rows.fieldDefs.push_back(fieldFor(f.name(), column, f.length(), postgres, mapping));
        // The server-side type of each column is kept so heldValue can convert from it to the
        // field's mapped data type.
        sources.push_back(column.type);
    }
    const int columns = record.count();
    while (query.next()) {
        Record row(columns);
        for (int i = 0; i < columns; ++i) {
            // A null cell is left as the record's default value.
            if (query.isNull(i))
                continue;
            row[i] = heldValue(query.value(i), sources[i], rows.fieldDefs[i].dataType);
        }
        rows.records.push_back(std::move(row));
    }
    // An error that surfaces while fetching ends the loop like the last row, so it is checked here
    // rather than after exec.
    if (query.lastError().isValid())
        throwDatabaseError(query.lastError());
    return rows;
}

} // namespace r08

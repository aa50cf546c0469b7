#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace r08 {

class TFDConnection;
class TFDQuery;

// Kinds of values the staging routine tells apart (the variant kinds the
// suite's staging rules are written in).
enum class ValueKind {
    Empty, Null, SmallInt, Integer, Single, Double, Currency, Date, OleStr, Boolean,
    ShortInt, Byte, Word, LongWord, Int64, UInt64, AnsiString, UnicodeString, Array, Reference,
};

// A value tagged with its kind.
struct KindedValue {
    ValueKind kind = ValueKind::Empty;
    QVariant value;

    // The kind a Qt value carries: int -> Integer, short -> SmallInt, uchar ->
    // Byte, float -> Single, double -> Double, QDate/QDateTime -> Date,
    // QString -> UnicodeString, QByteArray -> AnsiString, bool -> Boolean,
    // qint64 -> Int64, quint64 -> UInt64, uint -> LongWord, ushort -> Word,
    // signed char -> ShortInt, invalid -> Empty, null -> Null, lists -> Array.
    static KindedValue fromVariant(const QVariant& value);
    static KindedValue currency(double value) { return {ValueKind::Currency, value}; }
};

// The routines that work on the database take the connection they run on
// (the module passes Global_Library->DBXConnection); a null connection fails
// as a query without one does.

// The logo of the connection's current company, or a null image when there
// is none or anything fails on the way (no connection included).
QImage GetLogotipoEmpresa(TFDConnection* connection);

// Replaces `search` by `replacement` in each line of the query's SQL text.
void SubstituiNoSQL(TFDQuery& query, const QString& search, const QString& replacement);

// Deletes the staging rows of a key (the connection's session's own rows).
void LimpaClausulaIn(TFDConnection* connection, int chave);

// Inserts one staging row; numbers go to NUMERO, dates to DATA, texts to
// CARACTER; other kinds raise "Tipo de dado inválido!" and insert nothing.
void InsereClausulaIn(TFDConnection* connection, int chave, const KindedValue& dado);
inline void InsereClausulaIn(TFDConnection* connection, int chave, const QVariant& dado)
{
    InsereClausulaIn(connection, chave, KindedValue::fromVariant(dado));
}

// Every occurrence of `search` in `text` replaced, left to right, without
// searching a replacement again; an empty search text changes nothing.
QString SubstituiTexto(const QString& text, const QString& search, const QString& replacement);

// The server's current date and time as a day count (days since 30/12/1899,
// the time of day as the fraction), the form the clocks are compared in.
double GetDataHoraServidor(TFDConnection* connection);

} // namespace r08

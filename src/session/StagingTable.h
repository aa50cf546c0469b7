#pragma once

#include <QVariant>

#include <memory>
#include <vector>

namespace r08 {

class RowStream;
class TFDConnection;

// The staging table ZELMO.CLAUSULA_IN: lists of values a run writes under a
// key and its queries read back, each session seeing only its own rows.
// The routines take the connection they run on (the module passes
// Global_Library->DBXConnection); a null connection fails as a query
// without one does.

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

// Deletes the staging rows of a key (the connection's session's own rows).
void LimpaClausulaIn(TFDConnection* connection, int chave);

// The most characters CARACTER holds.
constexpr int kStagedTextMaxLength = 4000;

// Inserts one staging row; numbers go to NUMERO, dates to DATA, texts to
// CARACTER; other kinds raise "Tipo de dado inválido!" and a text longer
// than CARACTER holds raises an error naming its start and length, before
// anything is sent (the server's own refusal names no value).
void InsereClausulaIn(TFDConnection* connection, int chave, const KindedValue& dado);
inline void InsereClausulaIn(TFDConnection* connection, int chave, const QVariant& dado)
{
    InsereClausulaIn(connection, chave, KindedValue::fromVariant(dado));
}

// One staging row: its key and its value.
struct StagingRow {
    int chave = 0;
    KindedValue dado;
};

// Inserts many staging rows as InsereClausulaIn inserts each, sent together:
// one round trip for the rows of each column, which take effect together or
// not at all. Every value is checked before anything is sent: one of a kind
// the table does not take raises "Tipo de dado inválido!", a text too long
// its own error, and nothing is inserted.
void InsereClausulaIn(TFDConnection* connection, const std::vector<StagingRow>& rows);
// The same without waiting for the server (ServerSession::sendEach): each
// stream (one for the rows of each column) ends when its rows are in, or
// fails with the server's error.
std::vector<std::shared_ptr<RowStream>> sendStagingRows(TFDConnection* connection, const std::vector<StagingRow>& rows);

} // namespace r08

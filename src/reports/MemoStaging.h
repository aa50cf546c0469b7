#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QPlainTextEdit;

namespace r08 {

class TFDConnection;

// How a memo's lines go to the staging table: as typed, or as integers.
enum class MemoLineKind { Text, Integer };

// The memo's lines that are not blank, in order, as the values they are
// staged as: the line as typed (not trimmed), or the integer it reads as.
// A line that is not an integer throws, naming it. Nothing is staged.
QVariantList memoValues(const QPlainTextEdit& memo, MemoLineKind kind);

// Clears the key, then stages the memo's lines that are not blank, one by
// one in order, as memoValues reads them; told(line) follows each line
// staged. A line that does not read ends it with the error, the lines
// before it staged.
void stageMemoLines(TFDConnection* connection, int chave, const QPlainTextEdit& memo, MemoLineKind kind,
                    const std::function<void(const QString& line, const QVariant& value)>& told = {});

// Clears the key and stages the values, in order.
void restage(TFDConnection* connection, int chave, const QVariantList& values);

} // namespace r08

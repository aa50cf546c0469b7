/*
 * Turns memo lines into staging-table values under a key. memoValues only reads them,
 * stageMemoLines clears the key and inserts line by line, and restage replaces a key's contents
 * with values read beforehand. Blank lines are skipped by isBlankText, and the others are
 * converted untrimmed.
 */
#include "MemoStaging.h"

#include "Field.h"
#include "MemoLines.h"
#include "StagingTable.h"

namespace r08 {

namespace {

QVariant lineValue(const QString& line, MemoLineKind kind)
{
    // Only the Integer kind can throw, through value::parseInt32 on the untrimmed line.
    return kind == MemoLineKind::Integer ? QVariant(value::parseInt32(line)) : QVariant(line);
}

} // namespace

QVariantList memoValues(const QPlainTextEdit& memo, MemoLineKind kind)
{
    QVariantList values;
    for (const QString& line : memoLines(memo))
        if (!isBlankText(line))
            values << lineValue(line, kind);
    return values;
}

void stageMemoLines(TFDConnection* connection, int chave, const QPlainTextEdit& memo, MemoLineKind kind,
                    const std::function<void(const QString& line, const QVariant& value)>& told)
{
    LimpaClausulaIn(connection, chave);
    for (const QString& line : memoLines(memo)) {
        if (isBlankText(line))
            continue;
        const QVariant value = lineValue(line, kind);
        // One insert per line: a later line that throws leaves the earlier ones staged, and told
        // runs only after its own insert.
        InsereClausulaIn(connection, chave, value);
        if (told)
            told(line, value);
    }
}

void restage(TFDConnection* connection, int chave, const QVariantList& values)
{
    // Clearing first means an empty list leaves the key with nothing staged.
    LimpaClausulaIn(connection, chave);
    for (const QVariant& value : values)
        InsereClausulaIn(connection, chave, value);
}

} // namespace r08

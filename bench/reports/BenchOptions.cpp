/*
 * Parses benchmark option values, throwing a usage error that names the option whenever a value is
 * not a positive whole number.
 */
#include "BenchOptions.h"

#include "CommandLine.h"

#include <QStringList>

namespace r08::bench {

int positiveInt(const QString& text, const QString& option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails on blank, non-numeric or out-of-range text, and zero or negative values are
    // refused as well.
    if (!ok || value < 1)
        throw cli::UsageError(QStringLiteral("%1 precisa de um número inteiro positivo: %2").arg(option, text));
    return value;
}

QList<int> sizesFrom(const QString& text, const QString& option)
{
    QList<int> sizes;
    // An empty piece, as in "1000,,4000" or a trailing comma, fails positiveInt and rejects the
    // whole list.
    for (const QString& size : text.split(u','))
        sizes << positiveInt(size, option);
    return sizes;
}

} // namespace r08::bench

#pragma once

#include <QList>
#include <QString>

namespace r08::bench {

// A positive whole number given to a benchmark option; an error naming the
// option otherwise.
int positiveInt(const QString& text, const QString& option);

// The demo-day sizes of --sizes: positive whole numbers separated by commas.
QList<int> sizesFrom(const QString& text, const QString& option);

} // namespace r08::bench

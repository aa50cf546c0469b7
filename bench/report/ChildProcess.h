#pragma once

#include <QString>
#include <QStringList>

namespace r08::bench {

// What one run of a program cost, as the system accounted it.
struct ProcessFigures {
    double wallMs = 0;
    double peakRssMb = 0;  // the child's largest resident set
};

// Runs `program` with `arguments` to its end, its standard output thrown
// away, and measures it. Throws Error with the program's standard error
// when it does not exit with 0.
ProcessFigures runMeasured(const QString& program, const QStringList& arguments);

} // namespace r08::bench

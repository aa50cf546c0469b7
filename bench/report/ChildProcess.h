#pragma once

#include <QString>
#include <QStringList>

namespace r08::bench {

// What one run of a program cost, as the system accounted it.
struct ProcessFigures {
    double wallMs = 0;
    double peakRssMb = 0;  // the child's largest resident set
    // When the child's standard error first showed the marker (r08-report's
    // progress: page 2 begun, so page 1 is filled); the end when it never did.
    double markerMs = 0;
};

// Runs `program` with `arguments` to its end, its standard output thrown
// away, and measures it; `marker` is a text its standard error may show.
// Throws Error with the program's standard error when it does not exit
// with 0.
ProcessFigures runMeasured(const QString& program, const QStringList& arguments, const QByteArray& marker = {});

} // namespace r08::bench

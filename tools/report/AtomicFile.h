#pragma once

#include <QByteArray>
#include <QString>

namespace r08::runner {

// Files the runner writes besides the PDF (whose printer destination
// already writes it whole): each appears whole or not at all.
class AtomicFile {
public:
    AtomicFile() = delete;

    // Writes bytes to a target under a temporary name and renames it over
    // the target; throws Error naming the target when that fails, leaving
    // the target as it was.
    static void write(const QString& target, const QByteArray& bytes);
};

} // namespace r08::runner

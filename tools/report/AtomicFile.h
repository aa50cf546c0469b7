#pragma once

#include <QByteArray>
#include <QString>

namespace r08::runner {

// A file that appears whole or not at all: it is written under a temporary
// name in the target's folder and renamed over the target only when
// committed. Dropped uncommitted, the temporary file goes and the target
// stays as it was (or absent).
class AtomicFile {
public:
    explicit AtomicFile(const QString& target);
    ~AtomicFile();

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Where to write meanwhile (the file does not exist yet).
    const QString& temporaryPath() const { return temporary_; }
    // Renames the written temporary file over the target; throws Error when
    // nothing was written or the rename fails.
    void commit();

    // Writes bytes to a target whole or not at all.
    static void write(const QString& target, const QByteArray& bytes);

private:
    QString target_;
    QString temporary_;
    bool committed_ = false;
};

} // namespace r08::runner

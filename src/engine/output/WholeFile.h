#pragma once

#include <QSaveFile>
#include <QString>

namespace r08 {

// A file that appears whole or not at all (Qt's QSaveFile: a temporary file
// beside the target, renamed over it once every byte is in), mending what
// QSaveFile gets wrong:
//
//  - A target that is there and is no plain file (a device such as
//    /dev/null or a printer's /dev/usb/lp0, a named pipe, a socket) is
//    refused as it opens. QSaveFile would rename its temporary file over
//    it: the device or pipe was gone, replaced by a plain file, and the
//    write had "succeeded".
//  - The bytes QSaveFile holds back (small writes are gathered) are
//    written before it commits: when the disk takes only part of them as
//    the file closes, QSaveFile renames the cut file over the target and
//    says it succeeded.
//  - After a write or a commit that failed, errorString() says why (a full
//    disk). QSaveFile says "Unknown error" when the disk took part of a
//    write, and once commit() closed the temporary file.
class WholeFile : public QSaveFile {
public:
    explicit WholeFile(const QString& target);
    ~WholeFile() override;

    bool open(OpenMode mode) override;
    // Writes what is held back, then QSaveFile::commit(); false, leaving
    // the target as it was and no temporary file, when a byte is missing.
    bool commit();

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    QString reasonOfFailure();

    QString failure_;
};

} // namespace r08

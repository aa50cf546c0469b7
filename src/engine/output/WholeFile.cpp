#include "WholeFile.h"

#include <QFileInfo>

namespace r08 {

WholeFile::WholeFile(const QString& target) : QSaveFile(target) {}

WholeFile::~WholeFile() = default;

bool WholeFile::open(OpenMode mode)
{
    const QFileInfo target(fileName());
    if (target.exists() && !target.isFile() && !target.isDir()) {
        setErrorString(QStringLiteral("não é um arquivo comum (é um dispositivo, um pipe ou um soquete)"));
        return false;
    }
    return QSaveFile::open(mode);
}

// The system writes what fits and says why no more fits only when asked
// for the rest: the rest is asked for at once.
qint64 WholeFile::writeData(const char* data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 more = QSaveFile::writeData(data + written, length - written);
        if (more <= 0) {
            if (failure_.isEmpty())
                failure_ = reasonOfFailure();
            return written > 0 ? written : -1;
        }
        written += more;
    }
    return written;
}

bool WholeFile::commit()
{
    if (failure_.isEmpty() && !flush())
        failure_ = reasonOfFailure();
    if (failure_.isEmpty())
        return QSaveFile::commit();
    cancelWriting();
    QSaveFile::commit(); // drops the temporary file
    setErrorString(failure_);
    return false;
}

// Bytes held back that the disk took only in part fail without a reason;
// writing the rest once more gives it.
QString WholeFile::reasonOfFailure()
{
    const QString said = errorString();
    return flush() ? said : errorString();
}

} // namespace r08

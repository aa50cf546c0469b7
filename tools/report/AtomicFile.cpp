/*
 * Writes bytes through WholeFile, turning a failed open, a short write or a failed commit into one
 * Error naming the target.
 */
#include "AtomicFile.h"

#include "Error.h"
#include "WholeFile.h"

namespace r08::runner {

void AtomicFile::write(const QString& target, const QByteArray& bytes)
{
    WholeFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("não foi possível gravar %1: %2").arg(target, file.errorString()));
}

} // namespace r08::runner

#include "AtomicFile.h"

#include "Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace r08::runner {

AtomicFile::AtomicFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo info(target_);
    temporary_ = info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                         .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        QFile::remove(temporary_);
}

// rename() replaces the target in one step, so a reader never sees a half
// file; QFile::rename would refuse an existing target.
void AtomicFile::commit()
{
    if (!QFileInfo::exists(temporary_))
        throw Error(QStringLiteral("o arquivo %1 não foi gerado").arg(target_));
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw Error(QStringLiteral("não foi possível gravar %1: %2")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    committed_ = true;
}

void AtomicFile::write(const QString& target, const QByteArray& bytes)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("não foi possível gravar %1: %2").arg(target, file.errorString()));
}

} // namespace r08::runner

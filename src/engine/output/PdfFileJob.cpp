#include "PdfFileJob.h"

#include "Error.h"
#include "PagePrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace r08 {

PdfFileJob::PdfFileJob(const QString& target, const QString& documentName)
    : printer_(newPrinter(documentName))
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    reserve(target);
}

PdfFileJob::PdfFileJob(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer))
{
    reserve(printer_->outputFileName());
}

PdfFileJob::~PdfFileJob()
{
    printer_.reset();  // closes the temporary file before it goes
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
}

// Reserves the temporary file beside the target and points the printer at
// it; throws, naming the target, when its folder takes no file.
void PdfFileJob::reserve(const QString& target)
{
    target_ = QFileInfo(target).absoluteFilePath();
    const QFileInfo info(target_);
    temporary_ = info.dir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    QFile file(temporary_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString reason = file.errorString();
        temporary_.clear();
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1': %2.").arg(target_, reason));
    }
    printer_->setOutputFileName(temporary_);
}

void PdfFileJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    printPages(*pages, *printer_, progress);
    printer_.reset();  // closes the file
    keep();
}

void PdfFileJob::keep()
{
    if (QFileInfo(temporary_).size() == 0)
        return;  // no page was printed
    // rename() replaces the target in one step, so a reader never sees a
    // half-written file; QFile::rename would refuse an existing target.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    temporary_.clear();
}

} // namespace r08

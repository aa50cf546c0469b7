#include "PdfFileJob.h"

#include "Error.h"
#include "PagePrinting.h"
#include "PageModel.h"
#include "PdfDocument.h"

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
    : documentName_(documentName)
    , ownDocument_(true)
{
    reserve(target);
}

PdfFileJob::PdfFileJob(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer))
{
    reserve(printer_->outputFileName());
}

PdfFileJob::~PdfFileJob()
{
    document_.reset();  // waits for the pages it is drawing
    file_.reset();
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
    if (printer_)
        printer_->setOutputFileName(temporary_);
}

void PdfFileJob::startDocument()
{
    file_ = std::make_unique<QFile>(temporary_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.").arg(target_, file_->errorString()));
    document_ = std::make_unique<pdf::PdfDocument>(*file_, documentName_);
}

// A font it cannot embed turns the job over to Qt's printer, which writes
// the whole file when every page is filled: the pages drawn so far are
// dropped.
void PdfFileJob::pageFilled(const PageModel& pages, int pageIndex, const std::vector<std::size_t>& pageCountItems)
{
    if (!ownDocument_)
        return;
    try {
        if (!document_)
            startDocument();
        document_->addPage(pages, pageIndex, pageCountItems);
    } catch (const Error&) {
        ownDocument_ = false;
        document_.reset();
        file_.reset();
    }
}

void PdfFileJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    if (ownDocument_ && pages->pageCount() > 0 && (document_ || pdf::PdfDocument::canWrite(*pages)))
        writeDocument(*pages, progress);
    else if (pages->pageCount() > 0)
        printThroughQt(*pages, progress);
    keep();
}

void PdfFileJob::writeDocument(const PageModel& pages, const Progress& progress)
{
    if (!document_)
        startDocument();
    try {
        document_->finish(pages, progress);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2").arg(target_, e.message()));
    }
    document_.reset();
    if (!file_->flush())
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.").arg(target_, file_->errorString()));
    file_->close();
    file_.reset();
}

void PdfFileJob::printThroughQt(const PageModel& pages, const Progress& progress)
{
    document_.reset();
    file_.reset();
    if (!printer_) {
        printer_ = newPrinter(documentName_);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(temporary_);
    }
    printPages(pages, *printer_, progress);
    printer_.reset();  // closes the file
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

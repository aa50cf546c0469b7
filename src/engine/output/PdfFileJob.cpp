#include "PdfFileJob.h"

#include "Error.h"
#include "PageModel.h"
#include "PdfDocument.h"
#include "PdfMetadata.h"

#include <QFileInfo>
#include <QPrinter>

namespace r08 {

namespace {

PdfMetadata metadataOf(const PageModel& pages, const QString& documentName)
{
    const RunDescription& run = pages.description();
    return PdfMetadata{run.title.isEmpty() ? documentName : run.title, run.summary(), run.author,
                       run.creator.isEmpty() ? QStringLiteral("R08") : run.creator};
}

} // namespace

PdfFileJob::PdfFileJob(const QString& target, const QString& documentName)
    : target_(QFileInfo(target).absoluteFilePath())
    , documentName_(documentName)
    , file_(target_)
    , ownDocument_(true)
{
    reserve();
}

PdfFileJob::PdfFileJob(const QPrinter& printer)
    : target_(QFileInfo(printer.outputFileName()).absoluteFilePath())
    , documentName_(printer.docName())
    , file_(target_)
{
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        range_ = {printer.fromPage(), printer.toPage()};
    reserve();
}

// The document waits for the pages it is encoding; an uncommitted save
// file then removes its temporary file as it goes.
PdfFileJob::~PdfFileJob() { document_.reset(); }

// Opens the temporary file beside the target; throws, naming the target,
// when its folder takes no file.
void PdfFileJob::reserve()
{
    if (!file_.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1': %2.").arg(target_, file_.errorString()));
}

// A font it cannot embed turns the job over to Qt's writer, which writes
// the whole file when every page is filled: the pages drawn so far are
// dropped.
void PdfFileJob::pageFilled(const PageModel& pages, int pageIndex, const std::vector<std::size_t>& pageCountItems)
{
    if (!ownDocument_)
        return;
    try {
        if (!document_)
            document_ = std::make_unique<pdf::PdfDocument>(file_);
        document_->addPage(pages, pageIndex, pageCountItems);
    } catch (const Error&) {
        dropOwnDocument();
    }
}

void PdfFileJob::dropOwnDocument()
{
    ownDocument_ = false;
    document_.reset();
    file_.seek(0);
    file_.resize(0);
}

void PdfFileJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    if (ownDocument_ && pages->pageCount() > 0 && (document_ || pdf::PdfDocument::canWrite(*pages))) {
        writeOwnDocument(*pages, progress);
    } else if (writeThroughQt(*pages, progress) == 0) {
        file_.cancelWriting();
        return;
    }
    if (!file_.commit())
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.").arg(target_, file_.errorString()));
}

void PdfFileJob::writeOwnDocument(const PageModel& pages, const Progress& progress)
{
    if (!document_)
        document_ = std::make_unique<pdf::PdfDocument>(file_);
    try {
        document_->finish(pages, metadataOf(pages, documentName_), progress);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2").arg(target_, e.message()));
    }
    document_.reset();
}

int PdfFileJob::writeThroughQt(const PageModel& pages, const Progress& progress)
{
    dropOwnDocument();
    return writePdf(pages, file_, target_, metadataOf(pages, documentName_), range_, progress);
}

} // namespace r08

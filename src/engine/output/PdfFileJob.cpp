#include "PdfFileJob.h"

#include "Error.h"
#include "PageModel.h"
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

// An uncommitted save file removes its temporary file as it goes.
PdfFileJob::~PdfFileJob() = default;

// Opens the temporary file beside the target; throws, naming the target,
// when its folder takes no file.
void PdfFileJob::reserve()
{
    if (!file_.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1': %2.").arg(target_, file_.errorString()));
}

void PdfFileJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    const int written = writePdf(*pages, file_, target_, metadataOf(*pages, documentName_), range_, progress);
    if (written == 0) {
        file_.cancelWriting();
        return;
    }
    if (!file_.commit())
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.").arg(target_, file_.errorString()));
}

} // namespace r08

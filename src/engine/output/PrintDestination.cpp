#include "PrintDestination.h"

#include "ArchiveFileJob.h"
#include "PagePrinting.h"
#include "PdfFileJob.h"

#include <QPrinter>

namespace r08 {

namespace {

class CallersPrinter : public PrintDestination {
public:
    explicit CallersPrinter(QPrinter& printer) : printer_(printer) {}

    std::unique_ptr<PrintJob> beginJob(const QString& documentName) override
    {
        if (printer_.docName().isEmpty())
            printer_.setDocName(documentName);
        return std::make_unique<PrinterJob>(printer_);
    }

private:
    QPrinter& printer_;
};

class PdfFile : public PrintDestination {
public:
    explicit PdfFile(const QString& fileName) : fileName_(fileName) {}

    std::unique_ptr<PrintJob> beginJob(const QString& documentName) override
    {
        return std::make_unique<PdfFileJob>(fileName_, documentName);
    }

private:
    QString fileName_;
};

class ArchiveFile : public PrintDestination {
public:
    explicit ArchiveFile(const QString& fileName) : fileName_(fileName) {}

    std::unique_ptr<PrintJob> beginJob(const QString&) override { return std::make_unique<ArchiveFileJob>(fileName_); }

private:
    QString fileName_;
};

} // namespace

QString printingStatus(int page, int lastPage)
{
    return QStringLiteral("Imprimindo página %1 de %2...").arg(page).arg(lastPage);
}

PrinterJob::PrinterJob(QPrinter& printer) : printer_(printer) {}

PrinterJob::PrinterJob(std::unique_ptr<QPrinter> printer)
    : owned_(std::move(printer))
    , printer_(*owned_)
{
}

PrinterJob::~PrinterJob() = default;

void PrinterJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    printPages(*pages, printer_, progress);
}

std::shared_ptr<PrintDestination> PrintDestination::printer(QPrinter& printer)
{
    return std::make_shared<CallersPrinter>(printer);
}

std::shared_ptr<PrintDestination> PrintDestination::pdfFile(const QString& fileName)
{
    return std::make_shared<PdfFile>(fileName);
}

std::shared_ptr<PrintDestination> PrintDestination::archiveFile(const QString& fileName)
{
    return std::make_shared<ArchiveFile>(fileName);
}

} // namespace r08

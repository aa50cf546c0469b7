#include "PrintDestination.h"

#include "ArchiveFileJob.h"
#include "Error.h"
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

class QueuePrinter : public PrintDestination {
public:
    explicit QueuePrinter(const QString& queueName) : queue_(queueName) { queue_.checkReady(); }

    std::unique_ptr<PrintJob> beginJob(const QString& documentName) override
    {
        // Before Qt is asked for the printer: a queue removed since is then
        // named as such (the job checks it once more as it begins).
        queue_.checkReady();
        std::unique_ptr<QPrinter> printer = newPrinter(documentName);
        printer->setPrinterName(queue_.name());
        // Qt prints to a PDF file instead when it does not list the name.
        if (printer->printerName() != queue_.name())
            throw Error(
                QStringLiteral("A impressora '%1' não pôde ser escolhida para a impressão.").arg(queue_.name()));
        return std::make_unique<PrinterJob>(std::move(printer));
    }

private:
    PrintQueue queue_;
};

} // namespace

QString printingStatus(int page, int lastPage)
{
    return QStringLiteral("Imprimindo página %1 de %2...").arg(page).arg(lastPage);
}

PrinterJob::PrinterJob(QPrinter& printer) : printer_(printer) { checkQueue(); }

PrinterJob::PrinterJob(std::unique_ptr<QPrinter> printer)
    : owned_(std::move(printer))
    , printer_(*owned_)
{
    checkQueue();
}

PrinterJob::~PrinterJob() = default;

void PrinterJob::checkQueue()
{
    queue_ = PrintQueue::of(printer_);
    if (queue_)
        queue_->checkReady();
}

void PrinterJob::write(const std::shared_ptr<const PageModel>& pages, const Progress& progress)
{
    if (!queue_) {
        printPages(*pages, printer_, progress);
        return;
    }
    // The pages of a big day take minutes to fill: the queue may have been
    // stopped (it would hold the job unprinted), closed or removed since
    // the job began, or the service gone.
    queue_->checkReady();
    const int newest = queue_->newestJob();
    if (printPages(*pages, printer_, progress) > 0)
        queue_->confirmSent(newest, printer_.docName());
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

std::shared_ptr<PrintDestination> PrintDestination::printQueue(const QString& queueName)
{
    return std::make_shared<QueuePrinter>(queueName);
}

} // namespace r08

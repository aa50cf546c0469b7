/*
 * Sends a report's pages to a QPrinter and provides the two built-in print destinations.
 * CallersPrinter returns a printer the caller owns, naming the job only if it has no name. PdfFile
 * makes a new printer for each job, writing to a PdfFileJob's temporary file. In jobEnded it
 * closes that printer before the job either renames the file over the target or removes it.
 * printPages works out the page range, sets full-page mode and paper, starts a QPainter, and has a
 * PainterRenderer draw each page.
 */
#include "PrinterOutput.h"

#include "Error.h"
#include "PainterRenderer.h"
#include "TextMeasurer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace r08 {

namespace {

// Paper of the page. Margins are left to the printer: in full-page mode
// the origin is the paper's corner whatever they are, and a printer may
// refuse margins below its own.
void setPaper(QPrinter& printer, const Page& page)
{
    const QSizeF size = page.size;
    // A 297 × 210 mm page is sent as upright 210 × 297 paper with landscape orientation.
    const bool landscape = size.width() > size.height();
    const QSizeF upright = landscape ? size.transposed() : size;
    printer.setPageSize(QPageSize(upright, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

class CallersPrinter : public PrintDestination {
public:
    explicit CallersPrinter(QPrinter& printer) : printer_(printer) {}

    QPrinter* printerFor(const QString& documentName) override
    {
        // A name the caller already gave the job is kept.
        if (printer_.docName().isEmpty())
            printer_.setDocName(documentName);
        return &printer_;
    }

private:
    QPrinter& printer_;
};

class PdfFile : public PrintDestination {
public:
    explicit PdfFile(const QString& fileName) : fileName_(fileName) {}

    QPrinter* printerFor(const QString& documentName) override
    {
        // The previous printer is closed first, so the previous job's destructor, run when job_ is
        // replaced, removes a temporary file that is no longer being written.
        printer_.reset();
        job_ = std::make_unique<PdfFileJob>(fileName_);
        printer_ = newPrinter(documentName);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(job_->temporaryPath());
        return printer_.get();
    }

    void jobEnded(bool printed) override
    {
        // The file must be closed before keep() renames it, or the target could receive a partly
        // written PDF.
        printer_.reset();  // closes the file
        // Moving job_ into a local ends the job when this method returns, whether keep() runs,
        // throws or is skipped. A job that was not kept removes its temporary file.
        const std::unique_ptr<PdfFileJob> job = std::move(job_);
        if (printed && job)
            job->keep();
    }

private:
    QString fileName_;
    std::unique_ptr<PdfFileJob> job_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace

// The target is made absolute so that the temporary file sits in the same folder. For example,
// "out/r.pdf" gives "out/.r.pdf.<32 hex digits>.tmp".
PdfFileJob::PdfFileJob(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo info(target_);
    temporary_ = info.dir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    QFile file(temporary_);
    // NewOnly fails if the name already exists. Creating the empty file here reserves the name and
    // checks that the folder takes files, before any page is printed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1': %2.").arg(target_, file.errorString()));
}

PdfFileJob::~PdfFileJob()
{
    // keep() clears temporary_ after a successful rename, so only a job that was not kept loses
    // its file here.
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
}

void PdfFileJob::keep()
{
    // The file created by the constructor is still empty, so the target is left alone and the
    // destructor removes the temporary file.
    if (QFileInfo(temporary_).size() == 0)
        return;  // no page was printed
    // rename() replaces the target in one step, so a reader never sees a
    // half-written file; QFile::rename would refuse an existing target.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        throw Error(QStringLiteral("Não foi possível gravar '%1': %2.")
                        .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
    // The path now names the target, and the destructor must not remove it.
    temporary_.clear();
}

std::shared_ptr<PrintDestination> PrintDestination::printer(QPrinter& printer)
{
    return std::make_shared<CallersPrinter>(printer);
}

std::shared_ptr<PrintDestination> PrintDestination::pdfFile(const QString& fileName)
{
    return std::make_shared<PdfFile>(fileName);
}

std::unique_ptr<QPrinter> newPrinter(const QString& documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setCreator(QStringLiteral("R08"));
    return printer;
}

void printPages(const PageModel& model, QPrinter& printer,
                const std::function<void(int page, int lastPage)>& progress)
{
    // An empty model prints nothing and never starts the printer.
    if (model.pageCount() == 0)
        return;
    int first = 1;
    int last = model.pageCount();
    // The printer's range counts only in PageRange mode with fromPage above 0. A toPage of 0
    // leaves the end open. On 10 pages, 3–0 and 3–20 both print pages 3–10; a range from 12 gives
    // first > last and prints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return;
    // Full-page mode puts the painter's origin at the paper's corner, which is where the renderer
    // draws the page's corner.
    printer.setFullPage(true);
    // A PDF drawn at the renderer's own unit (1/100 mm) needs no transform:
    // the file then holds plain coordinates instead of a matrix per text.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(int(kTextUnitsPerMm * 25.4));
    // The first page takes the paper set before begin(); each later page sets its own before
    // newPage().
    setPaper(printer, model.page(first));
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The error names the output file when there is one, and the printer otherwise.
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        if (target.isEmpty())
            throw Error(QStringLiteral("Não foi possível iniciar a impressão: nenhuma impressora disponível."));
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1'.").arg(target));
    }
    const PainterRenderer renderer(model);
    for (int number = first; number <= last; ++number) {
        // progress is called before each page with the range's last page, so 3–10 reports (3, 10)
        // through (10, 10).
        if (progress)
            progress(number, last);
        const Page& page = model.page(number);
        // Setting the paper before newPage() gives a page of another size or orientation its own
        // paper.
        if (number > first) {
            setPaper(printer, page);
            printer.newPage();
        }
        // The painter's origin is the paper corner (full-page mode).
        const double pixelsPerMm = printer.resolution() / 25.4;
        renderer.drawPage(painter, page, pixelsPerMm);
    }
    painter.end();
}

} // namespace r08

#include "PagePrinting.h"

#include "Error.h"
#include "PageModel.h"
#include "PainterRenderer.h"
#include "PdfMetadata.h"
#include "TextMeasurer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QThread>

namespace r08 {

namespace {

// Paper of the page. Margins are left to the device: the painter's origin
// is the paper's corner whatever they are (full-page mode, or none), and a
// printer may refuse margins below its own.
void setPaper(QPagedPaintDevice& device, const Page& page)
{
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    const QSizeF upright = landscape ? size.transposed() : size;
    device.setPageSize(QPageSize(upright, QPageSize::Millimeter));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QString pagesOf(int count)
{
    return count == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(count);
}

// The pages of the range that the model has; first > last when the report
// has none. The print dialog asks for the range before the pages exist, so
// a range past the report's end is only found here: printing nothing and
// saying nothing would pass for a printed report.
PageRange pagesToPrint(const PageModel& model, PageRange range)
{
    const PageRange pages{std::max(1, range.first),
                          range.last > 0 ? std::min(model.pageCount(), range.last) : model.pageCount()};
    if (pages.first > pages.last && model.pageCount() > 0)
        throw Error(QStringLiteral("Nenhuma página a imprimir: o intervalo pedido começa na página %1 e o relatório tem %2.")
                        .arg(range.first)
                        .arg(pagesOf(model.pageCount())));
    return pages;
}

// A PDF drawn at the renderer's own unit (1/100 mm) needs no transform: the
// file then holds plain coordinates instead of a matrix per text.
constexpr int kPdfResolution = int(kTextUnitsPerMm * 25.4);

// The loop every paged device shares: paper, then each page drawn with its
// corner at the painter's origin.
void drawPages(const PageModel& model, QPagedPaintDevice& device, PageRange range, const PageProgress& progress,
               const QString& target)
{
    setPaper(device, model.page(range.first));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (target.isEmpty())
            throw Error(QStringLiteral("Não foi possível iniciar a impressão: nenhuma impressora disponível."));
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1'.").arg(target));
    }
    const PainterRenderer renderer(model);
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    for (int number = range.first; number <= range.last; ++number) {
        if (progress)
            progress(number, range.last);
        const Page& page = model.page(number);
        if (number > range.first) {
            setPaper(device, page);
            device.newPage();
        }
        renderer.drawPage(painter, page, pixelsPerMm);
    }
    painter.end();
}

// Qt dates the PDF's information dictionary itself, as the painter begins,
// to the second; the XMP packet, written by us beforehand, must carry the
// same date (PDF/A). So the packet is dated at the start of a second, and
// the painter begins well within it.
QDateTime startOfASecond()
{
    constexpr int kLatestStartMs = 800;
    QDateTime now = QDateTime::currentDateTime();
    if (now.time().msec() > kLatestStartMs) {
        QThread::msleep(1000 - now.time().msec());
        now = QDateTime::currentDateTime();
    }
    return now.addMSecs(-now.time().msec());
}

} // namespace

std::unique_ptr<QPrinter> newPrinter(const QString& documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setCreator(QStringLiteral("R08"));
    return printer;
}

int printPages(const PageModel& model, QPrinter& printer, const PageProgress& progress)
{
    PageRange asked;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        asked = {printer.fromPage(), printer.toPage()};
    const PageRange range = pagesToPrint(model, asked);
    if (range.first > range.last)
        return 0;
    printer.setFullPage(true);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setResolution(kPdfResolution);
        printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    }
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    drawPages(model, printer, range, progress, target);
    return range.last - range.first + 1;
}

int writePdf(const PageModel& model, QIODevice& out, const QString& target, const PdfMetadata& metadata,
             PageRange range, const PageProgress& progress)
{
    range = pagesToPrint(model, range);
    if (range.first > range.last)
        return 0;
    QPdfWriter pdf(&out);
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf.setResolution(kPdfResolution);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(metadata.title);
    pdf.setCreator(metadata.creator);
    pdf.setDocumentXmpMetadata(pdfaXmpPacket(metadata, startOfASecond(), qtPdfProducer()));
    drawPages(model, pdf, range, progress, target);
    return range.last - range.first + 1;
}

} // namespace r08

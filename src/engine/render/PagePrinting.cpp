#include "PagePrinting.h"

#include "Error.h"
#include "PageModel.h"
#include "PainterRenderer.h"
#include "TextMeasurer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace r08 {

namespace {

// Paper of the page. Margins are left to the printer: in full-page mode
// the origin is the paper's corner whatever they are, and a printer may
// refuse margins below its own.
void setPaper(QPrinter& printer, const Page& page)
{
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    const QSizeF upright = landscape ? size.transposed() : size;
    printer.setPageSize(QPageSize(upright, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

std::unique_ptr<QPrinter> newPrinter(const QString& documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setCreator(QStringLiteral("R08"));
    return printer;
}

int printPages(const PageModel& model, QPrinter& printer,
               const std::function<void(int page, int lastPage)>& progress)
{
    if (model.pageCount() == 0)
        return 0;
    int first = 1;
    int last = model.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return 0;
    printer.setFullPage(true);
    // A PDF drawn at the renderer's own unit (1/100 mm) needs no transform:
    // the file then holds plain coordinates instead of a matrix per text.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setResolution(int(kTextUnitsPerMm * 25.4));
    setPaper(printer, model.page(first));
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        if (target.isEmpty())
            throw Error(QStringLiteral("Não foi possível iniciar a impressão: nenhuma impressora disponível."));
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em '%1'.").arg(target));
    }
    const PainterRenderer renderer(model);
    for (int number = first; number <= last; ++number) {
        if (progress)
            progress(number, last);
        const Page& page = model.page(number);
        if (number > first) {
            setPaper(printer, page);
            printer.newPage();
        }
        // The painter's origin is the paper corner (full-page mode).
        const double pixelsPerMm = printer.resolution() / 25.4;
        renderer.drawPage(painter, page, pixelsPerMm);
    }
    painter.end();
    return last - first + 1;
}

} // namespace r08

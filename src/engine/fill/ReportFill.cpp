/*
 * Builds the page model for a report, fills it, and finishes it even when the fill is stopped.
 */
#include "ReportFill.h"

#include "FillContext.h"
#include "PageModel.h"
#include "ReportFiller.h"
#include "TextMeasurer.h"
#include "TppReport.h"

namespace r08 {

std::shared_ptr<PageModel> fillReport(TppReport& report, const PageFilled& pageFilled)
{
    auto model = std::make_shared<PageModel>();
    // The guard names the report by its document name, or by its object name when that is empty.
    FillContext context{report,   *model, TextMeasurer::instance(), QDateTime::currentDateTime(), {},
                        ProgressGuard(report.documentName().isEmpty() ? report.objectName() : report.documentName())};
    if (pageFilled)
        context.pageFilled = [&] { return pageFilled(model); };
    model->setPrintDateTime(context.printTime);
    if (report.beforePrint())
        report.beforePrint()(&report);
    try {
        ReportFiller(context, report).fillMain(report);
    } catch (const FillStopped&) {
        model->setComplete(false);
    }
    // Patched after the fill, including a stopped one, so page-count texts show the last count.
    context.pageCountTexts.patch(*model, context.measurer);
    model->finish();
    return model;
}

} // namespace r08

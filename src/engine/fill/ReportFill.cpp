#include "ReportFill.h"

#include "FillContext.h"
#include "PageModel.h"
#include "ReportFiller.h"
#include "TextMeasurer.h"
#include "TppReport.h"

namespace r08::engine {

std::unique_ptr<PageModel> fillReport(TppReport& report)
{
    auto model = std::make_unique<PageModel>();
    FillContext context{report,   *model, TextMeasurer::instance(), QDateTime::currentDateTime(), {},
                        ProgressGuard(report.documentName().isEmpty() ? report.objectName() : report.documentName())};
    model->setPrintDateTime(context.printTime);
    if (report.beforePrint())
        report.beforePrint()(&report);
    ReportFiller(context, report).fillMain(report);
    context.pageCountTexts.patch(*model, context.measurer);
    model->finish();
    return model;
}

} // namespace r08::engine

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
    FillContext context{report, *model, TextMeasurer::instance(), QDateTime::currentDateTime(), {}};
    model->setPrintDateTime(context.printTime);
    if (report.beforePrint())
        report.beforePrint()(&report);
    ReportFiller(context, report).fillMain(report);
    context.pageCountTexts.patch(*model, context.measurer);
    for (Page& page : model->pages())
        page.items.shrink_to_fit();
    return model;
}

} // namespace r08::engine

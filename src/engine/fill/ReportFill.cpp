#include "ReportFill.h"

#include "FillContext.h"
#include "LayoutRules.h"
#include "PageModel.h"
#include "ReportFiller.h"
#include "TextMeasurer.h"
#include "TppReport.h"

namespace r08::engine {

namespace {

// Writes the final page count into the texts that wait for it; texts that
// take their width from their contents are measured again.
void resolvePageCount(PageModel& model, TextMeasurer& measurer)
{
    const QString count = QString::number(model.pageCount());
    for (Page& page : model.pages()) {
        for (Primitive& item : page.items) {
            auto* text = std::get_if<TextItem>(&item);
            if (!text || !text->pendingPageCount)
                continue;
            text->text.replace(kPageCountMark, count);
            text->pendingPageCount = false;
            if (!text->autoSize)
                continue;
            text->box = autoSizedBox(text->box, measurer.width(model.font(text->font), text->text), text->align);
        }
    }
}

} // namespace

std::unique_ptr<PageModel> fillReport(TppReport& report)
{
    auto model = std::make_unique<PageModel>();
    FillContext context{report, *model, TextMeasurer::instance(), QDateTime::currentDateTime()};
    model->setPrintDateTime(context.printTime);
    if (report.beforePrint())
        report.beforePrint()(&report);
    ReportFiller(context, report).fillMain(report);
    resolvePageCount(*model, context.measurer);
    for (Page& page : model->pages())
        page.items.shrink_to_fit();
    return model;
}

} // namespace r08::engine

#include "ReportFill.h"

#include "PageModel.h"
#include "TppReport.h"

namespace r08::engine {

std::unique_ptr<PageModel> fillReport(TppReport& report)
{
    if (report.beforePrint())
        report.beforePrint()(&report);
    return std::make_unique<PageModel>();
}

} // namespace r08::engine

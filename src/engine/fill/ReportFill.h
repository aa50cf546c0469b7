#pragma once

#include <memory>

namespace r08 {
class TppReport;
}

namespace r08::engine {

class PageModel;

// Lays a report out into a new page model: walks its pipelines, fires its
// events and reports progress through the report's status. Errors of event
// handlers and of the data leave the function.
std::unique_ptr<PageModel> fillReport(TppReport& report);

} // namespace r08::engine

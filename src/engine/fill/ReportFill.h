#pragma once

#include <functional>
#include <memory>

namespace r08 {
class TppReport;
}

namespace r08 {

class PageModel;

// Told of each page as soon as the fill completes it, with the pages so far
// (their page-count texts show the pages known so far). Answers whether the
// fill goes on: false stops it there, the pages so far kept and marked
// incomplete. Whatever it does (a viewer may process events in it) happens
// between two pages.
using PageFilled = std::function<bool(const std::shared_ptr<const PageModel>& pagesSoFar)>;

// Lays a report out into a new page model: walks its pipelines, fires its
// events and reports progress through the report's status. Errors of event
// handlers and of the data leave the function. Once the last page is
// filled, every page-count text shows the final count.
std::shared_ptr<PageModel> fillReport(TppReport& report, const PageFilled& pageFilled = {});

} // namespace r08

#pragma once

#include "PageModel.h"

#include <functional>

class QPrinter;

namespace r08::engine {

// Sends pages to a QPrinter (a real printer, or a PDF file when the printer's
// output format is PDF), paper corner at the page's corner. Honours the
// printer's page range. Calls progress(page, lastPage) before each page.
// Throws when the printer cannot be started.
void printPages(const PageModel& model, QPrinter& printer,
                const std::function<void(int page, int lastPage)>& progress = {});

} // namespace r08::engine

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace r08 {

class PageModel;

// Draws pages on a QPrinter (a real printer, or a PDF file when the
// printer's output format is PDF), paper corner at the page's corner.
// Honours the printer's page range. Calls progress(page, lastPage) before
// each page. Returns how many pages it printed (none for an empty report or
// an empty page range: the printer is then never started). Throws when the
// printer cannot be started.
int printPages(const PageModel& model, QPrinter& printer,
                const std::function<void(int page, int lastPage)>& progress = {});

// A new printer for one print job of the document: the system's default
// printer at high resolution, the job named after the document.
std::unique_ptr<QPrinter> newPrinter(const QString& documentName);

} // namespace r08

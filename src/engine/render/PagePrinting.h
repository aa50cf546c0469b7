#pragma once

#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPrinter;

namespace r08 {

class PageModel;
struct PdfMetadata;

using PageProgress = std::function<void(int page, int lastPage)>;

// Pages to print, from 1; 0 leaves that end open (the first, the last).
struct PageRange {
    int first = 0;
    int last = 0;
};

// Draws pages on a QPrinter (a real printer, or a PDF file when the
// printer's output format is PDF), paper corner at the page's corner.
// Honours the printer's page range. Calls progress(page, lastPage) before
// each page. Returns how many pages it printed (none for an empty report:
// the printer is then never started). Throws when the printer cannot be
// started, or when the range holds none of the report's pages (nothing is
// printed).
int printPages(const PageModel& model, QPrinter& printer, const PageProgress& progress = {});

// Writes pages as a PDF/A-1b file into out, fonts embedded, with the
// metadata in its information dictionary and its XMP packet. Returns how
// many pages were written (none for an empty report: out is left
// untouched). Throws, naming target, when the PDF cannot be started, and
// when the range holds none of the report's pages (out left untouched).
int writePdf(const PageModel& model, QIODevice& out, const QString& target, const PdfMetadata& metadata,
             PageRange range = {}, const PageProgress& progress = {});

// A new printer for one print job of the document: the system's default
// printer at high resolution, the job named after the document.
std::unique_ptr<QPrinter> newPrinter(const QString& documentName);

} // namespace r08

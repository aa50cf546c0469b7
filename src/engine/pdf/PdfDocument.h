#pragma once

#include "PageContent.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>
#include <vector>

class QIODevice;

namespace r08 {
class PageModel;
struct FontSpec;
struct PdfMetadata;
struct Page;
}

namespace r08::pdf {

// A page model written as a PDF/A-1b file of our own making: the pages'
// drawing in content streams compressed on other cores while the report
// goes on, the fonts embedded whole, the texts readable (each glyph mapped
// back to its character), the colours sRGB (its profile as the output
// intent), the metadata both in the information dictionary and in an XMP
// packet, and no transparency (a picture's transparent parts are drawn on
// white, the paper's colour).
//
// Pages can be handed over as soon as each is filled; the few texts that
// show the page count are left out of them then and drawn, once the last
// page is known, in a second content stream of their page. finish() writes
// what is left and the document's structure.
//
// A model whose fonts are not all TrueType cannot be written this way:
// canWrite() says so before anything is written.
class PdfDocument {
public:
    explicit PdfDocument(QIODevice& out);
    // Waits for the pages still being encoded.
    ~PdfDocument();

    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Every font of the model can be embedded.
    static bool canWrite(const PageModel& model);

    // A page as soon as it is filled (pages in order, from the first); the
    // items at `pageCountItems` are left for finish().
    void addPage(const PageModel& model, int pageIndex, const std::vector<size_t>& pageCountItems);
    // The pages not handed over yet, the page-count texts and the document's
    // structure; calls progress(page, lastPage) as each page is completed.
    // Throws when the file cannot be written.
    void finish(const PageModel& model, const PdfMetadata& metadata, const std::function<void(int, int)>& progress);

private:
    struct Pending;
    struct FontFace;

    void prepare(const PageModel& model, const Page& page);
    void encode(const PageModel& model, int pageIndex, const std::vector<size_t>& leftOut);
    void writeReady(bool wait);
    int newObject();
    void beginObject(int number);
    void writeStream(int number, const QByteArray& data, const QByteArray& extra = {});
    void writeImage(const QImage& image, int number);
    void writeFont(const FontFace& face);
    void writeDocumentMetadata(const PdfMetadata& metadata);
    void write(const QByteArray& bytes);

    QIODevice& out_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;  // by object number; 0 for object 0
    QThreadPool pool_;

    // Resources: a copy is made when they grow, so that pages in flight
    // keep reading theirs.
    std::shared_ptr<ContentResources> resources_;
    std::vector<FontSpec> preparedFonts_;
    std::vector<std::unique_ptr<FontFace>> faces_;

    std::deque<Pending> pending_;
    // Per page, from the first: its content streams' objects.
    std::vector<std::vector<int>> pageContents_;
    std::vector<std::vector<size_t>> countItems_;
    int pagesAdded_ = 0;
};

} // namespace r08::pdf

#pragma once

#include "PageItems.h"
#include "Primitive.h"
#include "RunDescription.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace r08 {

struct Page {
    int number = 0;        // absolute, from 1
    QSizeF size;           // paper, mm
    PageItems items;
};

// The generated report: pages of primitives positioned in millimetres from
// the top-left corner of the paper. Renderers only draw it. Each distinct
// text, style and printable name is held once for all pages (ItemPools).
class PageModel {
public:
    PageModel();
    // A model rebuilt from kept parts (an archive): its shared pools and
    // fonts; the pages are then added and given their items as stored.
    PageModel(ItemPools pools, std::vector<FontSpec> fonts);
    PageModel(const PageModel&) = delete;
    PageModel& operator=(const PageModel&) = delete;

    std::vector<Page>& pages() { return pages_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int number) const { return pages_.at(static_cast<size_t>(number - 1)); }

    const std::vector<FontSpec>& fonts() const { return fonts_; }
    quint16 fontIndex(const FontSpec& font);
    const FontSpec& font(quint16 index) const { return fonts_.at(index); }

    // False when the generation was stopped before the last page: the pages
    // are those filled until then.
    bool complete() const { return complete_; }
    void setComplete(bool complete) { complete_ = complete; }

    const QDateTime& printDateTime() const { return printDateTime_; }
    void setPrintDateTime(const QDateTime& when) { printDateTime_ = when; }

    // What the run that made the pages was (empty when its report says
    // nothing of it).
    const RunDescription& description() const { return description_; }
    void setDescription(RunDescription description) { description_ = std::move(description); }

    // The texts, names, styles and pictures the pages share.
    const ItemPools& pools() const { return *pools_; }

    Page& addPage(const QSizeF& size);
    // No more pages or items will come: spare capacity and the tables that
    // share texts while the pages are filled are released.
    void finish();

    // Memory the pages hold (structures and text), in bytes.
    size_t approximateBytes() const;

private:
    std::unique_ptr<ItemPools> pools_;  // pages point at it: it never moves
    std::vector<Page> pages_;
    std::vector<FontSpec> fonts_;
    QDateTime printDateTime_;
    RunDescription description_;
    bool complete_ = true;
};

// Finding primitives in tests and tools: the items a printable made on a page.
FoundItem<TextItem> findText(const Page& page, const QString& source, int occurrence = 0);
std::vector<FoundItem<TextItem>> textsOf(const Page& page, const QString& source);
FoundItem<BoxItem> findBox(const Page& page, const QString& source, int occurrence = 0);
FoundItem<LineItem> findLine(const Page& page, const QString& source, int occurrence = 0);
FoundItem<ImageItem> findImage(const Page& page, const QString& source, int occurrence = 0);
// Every text of a page, in drawing order, joined by '\n'.
QString pageText(const Page& page);

} // namespace r08

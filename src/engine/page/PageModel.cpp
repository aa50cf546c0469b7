/*
 * Builds and queries the page model. Pages are appended in order, and each one's PageItems is
 * bound to the one heap-held ItemPools, so every page packs its items against the same shared
 * pools. fontIndex gives equal fonts a single index. finish trims the pages and freezes the pools.
 * The find helpers scan a page in drawing order and compare the printable name before unpacking an
 * item.
 */
#include "PageModel.h"

#include <QStringList>

namespace r08 {

PageModel::PageModel()
    : pools_(std::make_unique<ItemPools>())
{
}

PageModel::PageModel(ItemPools pools, std::vector<FontSpec> fonts)
    : pools_(std::make_unique<ItemPools>(std::move(pools)))
    , fonts_(std::move(fonts))
{
}

quint16 PageModel::fontIndex(const FontSpec& font)
{
    // Linear search with the defaulted ==, so a spec equal in all five fields returns the index it
    // was first given and the table holds each font once.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font)
            return static_cast<quint16>(i);
    fonts_.push_back(font);
    return static_cast<quint16>(fonts_.size() - 1);
}

Page& PageModel::addPage(const QSizeF& size)
{
    // The number is the count before the push plus one, so the first page added is 1 and matches
    // page(number)'s number − 1 index.
    pages_.push_back(Page{pageCount() + 1, size, PageItems(*pools_)});
    return pages_.back();
}

void PageModel::finish()
{
    for (Page& page : pages_)
        page.items.shrink_to_fit();
    // Called after the trim: from here on, texts packed later are kept apart instead of shared.
    pools_->freeze();
}

size_t PageModel::approximateBytes() const
{
    // Counts capacity, not size, because reserved but unused slots are memory held too.
    size_t bytes = sizeof(*this) + fonts_.capacity() * sizeof(FontSpec) + pages_.capacity() * sizeof(Page);
    for (const Page& page : pages_)
        bytes += page.items.capacity() * sizeof(PackedItem);
    return bytes + pools_->approximateBytes();
}

namespace {

// Only items of type Item made by source count towards occurrence. With occurrence 1, the first
// matching TextItem tests 1 == 0 (false, leaving 0) and the second tests 0 == 0 and is taken.
// Items of other types from the same source never use it up. With all set, occurrence is never
// looked at.
template<class Item>
std::vector<FoundItem<Item>> itemsOf(const Page& page, const QString& source, int occurrence, bool all)
{
    std::vector<FoundItem<Item>> out;
    for (size_t i = 0; i < page.items.size(); ++i) {
        // The name is read from the pool without unpacking, so only this printable's items pay for
        // a Primitive copy.
        if (page.items.source(i) != source)
            continue;
        Primitive item = page.items[i];
        if (auto* found = std::get_if<Item>(&item); found && (all || occurrence-- == 0)) {
            out.emplace_back(std::move(*found));
            if (!all)
                break;
        }
    }
    return out;
}

template<class Item>
FoundItem<Item> findItem(const Page& page, const QString& source, int occurrence)
{
    auto found = itemsOf<Item>(page, source, occurrence, false);
    // An empty FoundItem when no item of that type and occurrence exists.
    return found.empty() ? FoundItem<Item>() : std::move(found.front());
}

} // namespace

FoundItem<TextItem> findText(const Page& page, const QString& source, int occurrence)
{
    return findItem<TextItem>(page, source, occurrence);
}

std::vector<FoundItem<TextItem>> textsOf(const Page& page, const QString& source)
{
    return itemsOf<TextItem>(page, source, 0, true);
}

FoundItem<BoxItem> findBox(const Page& page, const QString& source, int occurrence)
{
    return findItem<BoxItem>(page, source, occurrence);
}

FoundItem<LineItem> findLine(const Page& page, const QString& source, int occurrence)
{
    return findItem<LineItem>(page, source, occurrence);
}

FoundItem<ImageItem> findImage(const Page& page, const QString& source, int occurrence)
{
    return findItem<ImageItem>(page, source, occurrence);
}

QString pageText(const Page& page)
{
    QStringList texts;
    // Non-text items are skipped. An empty text still adds an empty entry, so two '\n' follow each
    // other in the result.
    for (const Primitive& p : page.items)
        if (const auto* item = std::get_if<TextItem>(&p))
            texts.append(item->text);
    return texts.join(u'\n');
}

} // namespace r08

#include "PageModel.h"

namespace r08::engine {

quint16 PageModel::fontIndex(const FontSpec& font)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font)
            return static_cast<quint16>(i);
    fonts_.push_back(font);
    return static_cast<quint16>(fonts_.size() - 1);
}

Page& PageModel::addPage(const QSizeF& size)
{
    Page page;
    page.number = pageCount() + 1;
    page.size = size;
    pages_.push_back(std::move(page));
    return pages_.back();
}

size_t PageModel::approximateBytes() const
{
    size_t bytes = sizeof(*this) + fonts_.capacity() * sizeof(FontSpec);
    for (const Page& page : pages_) {
        bytes += sizeof(Page) + page.items.capacity() * sizeof(Primitive);
        for (const Primitive& item : page.items) {
            // Pictures are shared with their printable, not copied per page.
            if (const auto* text = std::get_if<TextItem>(&item))
                bytes += size_t(text->text.capacity()) * sizeof(QChar);
        }
    }
    return bytes;
}

namespace {

template<class Item>
const Item* findItem(const Page& page, const QString& source, int occurrence)
{
    for (const Primitive& p : page.items)
        if (const auto* item = std::get_if<Item>(&p); item && item->source == source)
            if (occurrence-- == 0)
                return item;
    return nullptr;
}

} // namespace

const TextItem* findText(const Page& page, const QString& source, int occurrence)
{
    return findItem<TextItem>(page, source, occurrence);
}

std::vector<const TextItem*> textsOf(const Page& page, const QString& source)
{
    std::vector<const TextItem*> out;
    for (const Primitive& p : page.items)
        if (const auto* item = std::get_if<TextItem>(&p); item && item->source == source)
            out.push_back(item);
    return out;
}

const BoxItem* findBox(const Page& page, const QString& source, int occurrence)
{
    return findItem<BoxItem>(page, source, occurrence);
}

const LineItem* findLine(const Page& page, const QString& source, int occurrence)
{
    return findItem<LineItem>(page, source, occurrence);
}

const ImageItem* findImage(const Page& page, const QString& source, int occurrence)
{
    return findItem<ImageItem>(page, source, occurrence);
}

QString pageText(const Page& page)
{
    QStringList texts;
    for (const Primitive& p : page.items)
        if (const auto* item = std::get_if<TextItem>(&p))
            texts.append(item->text);
    return texts.join(u'\n');
}

} // namespace r08::engine

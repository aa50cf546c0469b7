/*
 * Packs the page model's drawing primitives into fixed-size items. Their geometry is in integer
 * hundredths of a millimetre, and their text, component name, style and image are indices into
 * shared pools, each value stored once while the pools fill. unpack reverses pack. freeze gives up
 * text sharing to drop its lookup table, and restored rebuilds pools read back, with the source
 * and style lookups in place.
 */
#include "ItemPools.h"

#include "Error.h"

#include <cmath>
#include <limits>

namespace r08 {

namespace {

// Positions and sizes therefore round to 0.01 mm.
constexpr double kUnitsPerMm = 100.0;

// Rounds to the nearest unit: 0.125 mm gives 12.5, which lround takes to 13.
qint32 units(double mm) { return qint32(std::lround(mm * kUnitsPerMm)); }

double mm(qint32 units) { return units / kUnitsPerMm; }

QRectF rectOf(const PackedItem& item)
{
    return {mm(item.geometry[0]), mm(item.geometry[1]), mm(item.geometry[2]), mm(item.geometry[3])};
}

// Rect items keep x, y, width and height in the four geometry slots; line items use the same slots
// for their two end points.
void setRect(PackedItem& item, const QRectF& rect)
{
    item.geometry[0] = units(rect.x());
    item.geometry[1] = units(rect.y());
    item.geometry[2] = units(rect.width());
    item.geometry[3] = units(rect.height());
}

// Bytes a string's text takes on the heap (its header and characters).
size_t stringBytes(const QString& s)
{
    constexpr size_t kHeader = 16;
    // Capacity plus one for the terminator, two bytes per QChar: capacity 10 gives 16 + 11 × 2 =
    // 38 bytes. A string with no capacity counts as 0.
    return s.capacity() > 0 ? kHeader + size_t(s.capacity() + 1) * sizeof(QChar) : 0;
}

template<class Index>
Index nextIndex(size_t size, const char* what)
{
    // The size must stay below the type's maximum: a quint16 pool already holding 65535 entries
    // throws, so the last index handed out is 65534.
    if (size >= std::numeric_limits<Index>::max())
        throw Error(QStringLiteral("O relatório tem %1 demais para o modelo de páginas.").arg(QLatin1String(what)));
    return Index(size);
}

} // namespace

size_t qHash(const ItemStyle& s, size_t seed)
{
    // Enum fields are narrowed to quint8, and every listed field feeds the hash that styleIndex_
    // looks styles up by.
    return qHashMulti(seed, quint8(s.kind), quint8(s.align), s.clip, s.hasPen, s.hasBrush, s.font, s.color,
                      s.brushColor, s.size);
}

PackedItem ItemPools::pack(const Primitive& primitive)
{
    PackedItem out{};
    // An image sets only kind and leaves the other fields at their defaults, so all images build
    // the same style value.
    ItemStyle style;
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            out.source = internSource(p.source);
            if constexpr (std::is_same_v<T, TextItem>) {
                setRect(out, p.box);
                out.content = internText(p.text);
                // The style's size field holds a text's line height here, a box's pen width and a
                // line's weight below, and unpack reads it back into the same place.
                style = ItemStyle{ItemStyle::Kind::Text, p.align, p.clip, false, false, p.font, p.color, 0,
                                  p.lineHeight};
            } else if constexpr (std::is_same_v<T, BoxItem>) {
                setRect(out, p.rect);
                style = ItemStyle{ItemStyle::Kind::Box, TextAlign::Left, false, p.hasPen, p.hasBrush, 0,
                                  p.penColor, p.brushColor, p.penWidth};
            } else if constexpr (std::is_same_v<T, LineItem>) {
                out.geometry[0] = units(p.from.x());
                out.geometry[1] = units(p.from.y());
                out.geometry[2] = units(p.to.x());
                out.geometry[3] = units(p.to.y());
                style = ItemStyle{ItemStyle::Kind::Line, TextAlign::Left, false, false, false, 0, p.color, 0,
                                  p.weight};
            } else {
                setRect(out, p.rect);
                out.content = internImage(p.image);
                style.kind = ItemStyle::Kind::Image;
            }
        },
        primitive);
    // Interned after the visit, so every kind, images included, gets an index into styles_.
    out.style = internStyle(style);
    return out;
}

Primitive ItemPools::unpack(const PackedItem& item) const
{
    const ItemStyle& style = styles_[item.style];
    const QString& source = sources_[item.source];
    // Image has no return inside the switch: its case breaks to the return after it.
    switch (style.kind) {
    case ItemStyle::Kind::Text:
        return TextItem{rectOf(item), texts_[item.content], source, style.size, style.color, style.font,
                        style.align, style.clip};
    case ItemStyle::Kind::Box:
        return BoxItem{rectOf(item), source, style.color, style.brushColor, style.size, style.hasPen, style.hasBrush};
    case ItemStyle::Kind::Line:
        return LineItem{QPointF(mm(item.geometry[0]), mm(item.geometry[1])),
                        QPointF(mm(item.geometry[2]), mm(item.geometry[3])), source, style.color, style.size};
    case ItemStyle::Kind::Image:
        break;
    }
    return ImageItem{rectOf(item), images_[item.content], source};
}

// Once frozen, the text lookup table is released and internText appends without searching, so a
// repeated text takes a new slot.
void ItemPools::freeze()
{
    frozen_ = true;
    textIndex_ = {};
    texts_.shrink_to_fit();
}

ItemPools ItemPools::restored(std::vector<QString> texts, std::vector<QString> sources,
                             std::vector<ItemStyle> styles, std::vector<QImage> images)
{
    ItemPools pools;
    pools.texts_ = std::move(texts);
    pools.sources_ = std::move(sources);
    pools.styles_ = std::move(styles);
    pools.images_ = std::move(images);
    // Names and styles stay shared should an item be added later.
    for (size_t i = 0; i < pools.sources_.size(); ++i)
        pools.sourceIndex_.insert(pools.sources_[i], quint16(i));
    for (size_t i = 0; i < pools.styles_.size(); ++i)
        pools.styleIndex_.insert(pools.styles_[i], quint16(i));
    // Starting frozen, texts added later are appended without sharing. imageIndex_ starts empty,
    // so an image added later is never matched to a restored one.
    pools.frozen_ = true;
    return pools;
}

quint32 ItemPools::internText(const QString& text)
{
    if (!frozen_) {
        const auto found = textIndex_.constFind(text);
        if (found != textIndex_.cend())
            return *found;
    }
    // Texts get 32-bit indices, while sources and styles get 16-bit ones below.
    const auto index = nextIndex<quint32>(texts_.size(), "textos");
    texts_.push_back(text);
    if (!frozen_)
        textIndex_.insert(text, index);
    return index;
}

quint16 ItemPools::internSource(const QString& source)
{
    const auto found = sourceIndex_.constFind(source);
    if (found != sourceIndex_.cend())
        return *found;
    const auto index = nextIndex<quint16>(sources_.size(), "componentes");
    sources_.push_back(source);
    sourceIndex_.insert(source, index);
    return index;
}

quint16 ItemPools::internStyle(const ItemStyle& style)
{
    const auto found = styleIndex_.constFind(style);
    if (found != styleIndex_.cend())
        return *found;
    const auto index = nextIndex<quint16>(styles_.size(), "estilos");
    styles_.push_back(style);
    styleIndex_.insert(style, index);
    return index;
}

quint32 ItemPools::internImage(const QImage& image)
{
    // Images are matched by cacheKey, so copies of one unmodified QImage share an entry, while
    // equal pixels from separate images do not.
    const auto found = imageIndex_.constFind(image.cacheKey());
    if (found != imageIndex_.cend())
        return *found;
    const auto index = nextIndex<quint32>(images_.size(), "imagens");
    images_.push_back(image);
    imageIndex_.insert(image.cacheKey(), index);
    return index;
}

size_t ItemPools::approximateBytes() const
{
    // A hash entry: its key and value plus about as much again of table.
    constexpr size_t kEntry = 2 * (sizeof(QString) + sizeof(quint32));
    // kEntry counts each hash entry at twice its key and value; the heap text of each QString is
    // added through stringBytes.
    size_t bytes = sizeof(*this) + texts_.capacity() * sizeof(QString) + size_t(textIndex_.size()) * kEntry;
    for (const QString& text : texts_)
        bytes += stringBytes(text);
    bytes += sources_.capacity() * sizeof(QString) + size_t(sourceIndex_.size()) * kEntry;
    for (const QString& source : sources_)
        bytes += stringBytes(source);
    // A style entry counts as the style plus 8 bytes; an image entry counts as a flat 16 bytes.
    bytes += styles_.capacity() * sizeof(ItemStyle) + size_t(styleIndex_.size()) * (sizeof(ItemStyle) + 8);
    // Pictures are shared with their printable, not copied per page.
    bytes += images_.capacity() * sizeof(QImage) + size_t(imageIndex_.size()) * 16;
    return bytes;
}

} // namespace r08

#pragma once

#include "Primitive.h"

#include <QHash>

#include <vector>

namespace r08 {

// One item of a page as stored: 24 bytes whatever it draws.
struct PackedItem {
    // x, y, width, height (texts, boxes, images) or x1, y1, x2, y2 (lines),
    // in hundredths of a millimetre: the precision the renderers draw at.
    qint32 geometry[4];
    quint32 content;  // the text (ItemPools::text) or picture (ItemPools::image)
    quint16 source;   // the printable's name (ItemPools::source)
    quint16 style;    // everything else, and the kind of item (ItemPools::style)
};
static_assert(sizeof(PackedItem) == 24);

// How an item draws, shared by every item drawn alike.
struct ItemStyle {
    enum class Kind : quint8 { Text, Box, Line, Image };

    Kind kind = Kind::Text;
    TextAlign align = TextAlign::Left;
    bool clip = false;
    bool hasPen = false;
    bool hasBrush = false;
    quint16 font = 0;
    QRgb color = 0;       // text colour, box pen, line colour
    QRgb brushColor = 0;
    double size = 0;      // text line height, box pen width, line weight (mm)

    bool operator==(const ItemStyle&) const = default;
};

size_t qHash(const ItemStyle& style, size_t seed = 0);

// The shared parts of a page model's items: each distinct text, printable
// name, style and picture held once, items pointing at them by index.
class ItemPools {
public:
    PackedItem pack(const Primitive& primitive);
    Primitive unpack(const PackedItem& item) const;

    ItemStyle::Kind kind(const PackedItem& item) const { return styles_[item.style].kind; }
    const QString& source(const PackedItem& item) const { return sources_[item.source]; }
    const QString& text(const PackedItem& item) const { return texts_[item.content]; }

    // The model is complete: the look-up tables that share new texts go
    // (texts added later are kept apart, not shared).
    void freeze();

    // The pools as they stand, in index order (an archive writes them out).
    const std::vector<QString>& texts() const { return texts_; }
    const std::vector<QString>& sources() const { return sources_; }
    const std::vector<ItemStyle>& styles() const { return styles_; }
    const std::vector<QImage>& images() const { return images_; }

    // Pools read back (from an archive), frozen, every index as it was
    // written; the caller has checked that the items point inside them.
    static ItemPools restored(std::vector<QString> texts, std::vector<QString> sources,
                              std::vector<ItemStyle> styles, std::vector<QImage> images);

    size_t approximateBytes() const;

private:
    quint32 internText(const QString& text);
    quint16 internSource(const QString& source);
    quint16 internStyle(const ItemStyle& style);
    quint32 internImage(const QImage& image);

    std::vector<QString> texts_;
    QHash<QString, quint32> textIndex_;
    std::vector<QString> sources_;
    QHash<QString, quint16> sourceIndex_;
    std::vector<ItemStyle> styles_;
    QHash<ItemStyle, quint16> styleIndex_;
    std::vector<QImage> images_;
    QHash<qint64, quint32> imageIndex_;
    bool frozen_ = false;
};

} // namespace r08

#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>

namespace r08 {

// A typeface as the page model keeps it; sizes in points.
struct FontSpec {
    QString family;
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

enum class TextAlign : quint8 { Left, Right, Center };

// What a page draws, as the fill hands it over and as readers get it back.
// The page keeps it packed (see PageItems): geometry in hundredths of a
// millimetre, texts, styles and names shared across the whole model.

// Text already broken into lines (separated by '\n'), drawn from the top of
// its box, one line height apart, aligned within the box's width.
struct TextItem {
    QRectF box;
    QString text;
    QString source;        // name of the printable that made it
    double lineHeight = 0;
    QRgb color = 0xff000000;
    quint16 font = 0;      // index into PageModel::fonts()
    TextAlign align = TextAlign::Left;
    bool clip = false;     // the text is wider or taller than its box
};

// A rectangle; the pen is centred on its edges.
struct BoxItem {
    QRectF rect;
    QString source;
    QRgb penColor = 0xff000000;
    QRgb brushColor = 0xffffffff;
    double penWidth = 0;   // mm
    bool hasPen = true;
    bool hasBrush = true;
};

struct LineItem {
    QPointF from;
    QPointF to;
    QString source;
    QRgb color = 0xff000000;
    double weight = 0;     // mm
};

// A bitmap drawn into its rectangle (stretched, proportions not kept).
struct ImageItem {
    QRectF rect;
    QImage image;
    QString source;
};

using Primitive = std::variant<TextItem, BoxItem, LineItem, ImageItem>;

// An item found on a page, unpacked; empty when there was none. Reads like
// a pointer: `if (auto t = findText(page, "x")) use(t->box);`.
template<class Item>
class FoundItem {
public:
    FoundItem() = default;
    explicit FoundItem(Item item) : item_(std::move(item)) {}

    const Item* operator->() const { return &*item_; }
    const Item& operator*() const { return *item_; }
    const Item* get() const { return item_ ? &*item_ : nullptr; }
    explicit operator bool() const { return item_.has_value(); }
    friend bool operator==(const FoundItem& found, std::nullptr_t) { return !found.item_; }

private:
    std::optional<Item> item_;
};

} // namespace r08

#pragma once

#include "BandContent.h"

#include <QRectF>

#include <vector>

// Where a band's measured items go: their size inside a piece of the band,
// their place on the page, the box of an auto-sized text.
namespace r08 {

// Height of a parent-relative item (band-height box, stretching line) in a
// piece of the band reaching from pieceTop to pieceBottom (band
// coordinates). Regions it stands in are looked up in `items` with their
// heights resolved so far in `resolved`.
double parentRelativeHeight(const LaidItem& item, const std::vector<LaidItem>& items,
                            const std::vector<QRectF>& resolved, double pieceTop, double pieceBottom,
                            double bandDesignHeight);

// The item's primitive at its place on the page.
Primitive buildPrimitive(const LaidItem& item, const QRectF& pageRect);

// The box of an auto-sized text once its width is known: it keeps the edge
// its alignment fixes (the left, the right, or the centre).
inline QRectF autoSizedBox(const QRectF& box, double width, TextAlign align)
{
    QRectF sized = box;
    sized.setWidth(width);
    if (align == TextAlign::Right)
        sized.moveRight(box.right());
    else if (align == TextAlign::Center)
        sized.moveLeft(box.center().x() - width / 2);
    return sized;
}

// Whether the item at `index` stands inside the region at `region`, directly
// or inside a region that stands in it. Whatever stands inside a region
// moves with it.
inline bool standsInside(const std::vector<LaidItem>& items, size_t index, size_t region)
{
    int container = items[index].container;
    while (container >= 0 && size_t(container) != region)
        container = items[size_t(container)].container;
    return container >= 0;
}

} // namespace r08

#pragma once

#include "BandContent.h"
#include "PageModel.h"

#include <QRectF>

#include <vector>

// Small rules that several steps of the fill apply alike: measuring a band,
// placing it whole or in pieces, placing what follows its child reports,
// patching the page count.
namespace r08 {

// Positions are sums of millimetre values and drift by a hair: they count
// as equal within a millionth of a millimetre.
inline constexpr double kEpsilon = 1e-6;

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

/*
 * Sizes parent-relative items inside a piece of a band and turns a measured item into its
 * primitive at a page position. Height comes either from the piece itself or from the region the
 * item stands in, using rects already resolved for earlier regions.
 */
#include "ItemPlacement.h"

#include "TppImage.h"
#include "TppLine.h"

#include <algorithm>

namespace r08 {

double parentRelativeHeight(const LaidItem& item, const std::vector<LaidItem>& items,
                            const std::vector<QRectF>& resolved, double pieceTop, double pieceBottom,
                            double bandDesignHeight)
{
    // Outside any region, the item reaches to the piece's bottom and grows as the piece outgrows
    // the band's design height; e.g. a band designed 20 mm, cut into a piece from 5 to 35, gives
    // growth 10, so an 8 mm item becomes 18.
    double bottom = pieceBottom;
    double growth = (pieceBottom - pieceTop) - bandDesignHeight;
    // Inside a region, the region's resolved rect and its growth over its own design height take
    // the piece's place.
    if (item.container >= 0) {
        const QRectF& region = resolved[size_t(item.container)];
        bottom = region.bottom();
        growth = region.height() - items[size_t(item.container)].designRect.height();
    }
    if (item.sizing == LaidItem::Sizing::ParentHeight)
        return std::max(0.0, bottom - item.rect.top());
    return std::max(0.0, item.designRect.height() + growth);
}

Primitive buildPrimitive(const LaidItem& item, const QRectF& pageRect)
{
    // A copy of the measured primitive; only its geometry is replaced below.
    Primitive out = *item.primitive;
    if (auto* text = std::get_if<TextItem>(&out)) {
        text->box = pageRect;
    } else if (auto* box = std::get_if<BoxItem>(&out)) {
        box->rect = pageRect;
    } else if (auto* line = std::get_if<LineItem>(&out)) {
        // The line's position picks which edge of the page rect it is drawn along.
        switch (static_cast<const TppLine*>(item.component)->position()) {
        case lpTop: line->from = pageRect.topLeft(); line->to = pageRect.topRight(); break;
        case lpBottom: line->from = pageRect.bottomLeft(); line->to = pageRect.bottomRight(); break;
        case lpLeft: line->from = pageRect.topLeft(); line->to = pageRect.bottomLeft(); break;
        case lpRight: line->from = pageRect.topRight(); line->to = pageRect.bottomRight(); break;
        }
    } else if (auto* image = std::get_if<ImageItem>(&out)) {
        image->rect = static_cast<const TppImage*>(item.component)->pictureRect(pageRect);
    }
    return out;
}

} // namespace r08

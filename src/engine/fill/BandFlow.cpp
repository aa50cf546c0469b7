/*
 * Carries a band that holds child reports across area breaks, one piece per area. Band-height
 * objects drawn in a piece are recorded and resized when that piece closes. Reprinted objects are
 * drawn again at the top of each new piece. doBreakArea closes the current piece at the parent's
 * bottom before the parent moves on.
 */
#include "BandFlow.h"

#include "FillContext.h"
#include "ItemPlacement.h"

namespace r08 {

BandFlow::BandFlow(FillContext& context, Flow& parent, const BandContent& content, double bandTop)
    : context_(context)
    , parent_(parent)
    , content_(content)
    , pieceTop_(bandTop)
{
}

void BandFlow::addSized(size_t itemIndex, size_t primitiveIndex)
{
    sized_.push_back(Sized{itemIndex, pageIndex(), primitiveIndex});
}

QRectF BandFlow::pageRect(const LaidItem& item) const
{
    // The first piece keeps the band's layout; later pieces start over at
    // their top, as if the band began there.
    const double top = breaks_ == 0 ? item.rect.top() : item.designRect.top();
    // Horizontal place follows the parent flow's left edge; e.g. a reprinted item designed at 5 mm
    // sits 5 mm below every later piece's top.
    return QRectF(left() + item.rect.left(), pieceTop_ + top, item.rect.width(), item.rect.height());
}

void BandFlow::closePiece(double pieceBottom)
{
    const double pieceHeight = pieceBottom - pieceTop_;
    std::vector<QRectF> resolved;
    for (const LaidItem& item : content_.items)
        resolved.push_back(item.rect);
    for (const Sized& s : sized_) {
        const LaidItem& item = content_.items[s.item];
        LaidItem positioned = item;
        // The item is set at its top within this piece, so its height is worked out against the
        // piece's height, not the whole band's.
        positioned.rect.moveTop(breaks_ == 0 ? item.rect.top() : item.designRect.top());
        QRectF rect = pageRect(item);
        rect.setHeight(parentRelativeHeight(positioned, content_.items, resolved, 0, pieceHeight, content_.designHeight));
        context_.page(s.page).items.set(s.primitive, buildPrimitive(item, rect));
    }
    // Cleared so the next piece sizes only its own objects.
    sized_.clear();
}

void BandFlow::doBreakArea()
{
    closePiece(parent_.bottom());
    parent_.breakArea();
    ++breaks_;
    // The new piece starts where the parent flow resumes after moving on.
    pieceTop_ = parent_.y();
    for (size_t i = 0; i < content_.items.size(); ++i) {
        const LaidItem& item = content_.items[i];
        if (!item.reprint || !item.primitive)
            continue;
        const size_t index = context_.addPrimitive(pageIndex(), item, buildPrimitive(item, pageRect(item)));
        // Band-height reprints are sized again when this new piece closes.
        if (item.sizing != LaidItem::Sizing::Fixed)
            addSized(i, index);
    }
}

} // namespace r08

/*
 * Places a measured band's items on pages through a flow, emitting each item as a page primitive
 * into the fill context. place either puts the band whole, moves it to a fresh area and remeasures
 * it, or cuts it into pieces. placePieces makes one piece per area and calls placePiece, which
 * emits the items ending above the cut and hands items that cross it to placeCrossing. Each item's
 * ItemState carries its current top, height and remaining text lines from piece to piece.
 * pieceTop_ and pieceFresh_ are set as each piece starts; emitItem and placeCrossing read them.
 */
#include "StaticBandPlacer.h"

#include "Error.h"
#include "FillContext.h"
#include "Flow.h"
#include "ItemPlacement.h"
#include "Millimetres.h"

#include <algorithm>
#include <cmath>

namespace r08 {

namespace {

// Null when the item has no primitive or its primitive is not text.
const TextItem* textOf(const LaidItem& item)
{
    return item.primitive ? std::get_if<TextItem>(&*item.primitive) : nullptr;
}

} // namespace

StaticBandPlacer::StaticBandPlacer(FillContext& context, Flow& flow)
    : context_(context)
    , flow_(flow)
{
}

void StaticBandPlacer::place(BandContent content, const std::function<BandContent()>& remeasure)
{
    const double available = flow_.bottom() - flow_.y();
    if (content.height <= available + kEpsilon) {
        placeWhole(content);
        return;
    }
    if (flow_.inFrame()) {
        // Headers and footers are never cut or moved: their area was chosen
        // for them. One that cannot fit even a fresh area is an error.
        if (flow_.freshArea())
            flow_.breakArea();
        placeWhole(content);
        return;
    }
    // Cutting here is chosen only for a splittable band with at least one line of continuing text
    // that fits.
    const bool continues = content.splittable && headFits(content);
    // A band already at the top of an empty fresh area gains nothing from another break.
    if (!continues && !flow_.emptyFreshArea()) {
        flow_.breakArea();
        // Remeasured after the break because the new page may change page numbers.
        content = remeasure();
        if (content.height <= flow_.bottom() - flow_.y() + kEpsilon) {
            placeWhole(content);
            return;
        }
    }
    // Reached for a band that continues here, or one still too tall after moving.
    placePieces(content);
}

void StaticBandPlacer::placeWhole(const BandContent& content)
{
    // A whole band has offset 0, so emitItem maps its items from this top.
    pieceTop_ = flow_.y();
    for (const LaidItem& item : content.items)
        if (item.primitive)
            emitItem(item, item.rect, 0);
    flow_.advance(content.height);
}

bool StaticBandPlacer::headFits(const BandContent& content) const
{
    // Worth cutting here only when at least one line of a continuing text
    // fits in what is left of the area.
    const double cut = flow_.bottom() - flow_.y();
    // E.g. cut 12, text top 5, line height 5 gives 10, which is at most 12, so the head fits.
    for (const LaidItem& item : content.items)
        if (item.splittable && item.rect.top() + textOf(item)->lineHeight <= cut + kEpsilon)
            return true;
    return false;
}

void StaticBandPlacer::placePieces(const BandContent& content)
{
    std::vector<ItemState> states(content.items.size());
    for (size_t i = 0; i < states.size(); ++i) {
        states[i].top = content.items[i].rect.top();
        states[i].height = content.items[i].rect.height();
        if (const TextItem* text = textOf(content.items[i]))
            states[i].lines = text->text.split(u'\n');
    }
    double height = content.height;
    double offset = 0;
    for (bool first = true;; first = false) {
        pieceTop_ = flow_.y();
        pieceFresh_ = flow_.emptyFreshArea();
        const double available = flow_.bottom() - pieceTop_;
        // The piece is the last one when the rest of the band fits the room left.
        const bool last = height - offset <= available + kEpsilon;
        // With no room on an empty fresh area, breaking would not advance the offset.
        if (available <= kEpsilon && pieceFresh_)
            throw Error(QStringLiteral("Não há espaço na página para a faixa do relatório."));
        // E.g. height 150, offset 0, room 100: this piece covers 0 to 100, and the next one starts
        // at 100.
        const double pieceEnd = last ? height : offset + available;
        const bool placed = placePiece(content, states, offset, pieceEnd, first, last);
        if (last) {
            flow_.advance(pieceEnd - offset);
            return;
        }
        // What moved on may make the band longer.
        for (size_t i = 0; i < states.size(); ++i)
            if (!states[i].done && content.items[i].sizing == LaidItem::Sizing::Fixed)
                height = std::max(height, states[i].top + states[i].height + content.gapBelow);
        // The flow moves over the area only when the piece placed something.
        if (placed)
            flow_.advance(available);
        flow_.breakArea();
        offset = pieceEnd;
    }
}

bool StaticBandPlacer::placePiece(const BandContent& content, std::vector<ItemState>& states, double offset,
                                  double pieceEnd, bool firstPiece, bool lastPiece)
{
    bool placed = false;
    std::vector<QRectF> resolved;
    resolved.reserve(content.items.size());
    for (size_t i = 0; i < content.items.size(); ++i) {
        const LaidItem& item = content.items[i];
        ItemState& state = states[i];
        // Built from the state, so an item that moved or continues uses its current top and
        // height.
        QRectF rect(item.rect.left(), state.top, item.rect.width(), state.height);
        // Items that are not fixed are drawn on the first piece, and later only when marked to
        // reprint.
        if (item.sizing != LaidItem::Sizing::Fixed) {
            if (firstPiece || item.reprint) {
                if (!firstPiece)
                    rect.moveTop(offset + item.designRect.top());
                LaidItem positioned = item;
                positioned.rect = rect;
                rect.setHeight(parentRelativeHeight(positioned, content.items, resolved, offset, pieceEnd,
                                                    content.designHeight));
                if (item.primitive)
                    emitItem(item, rect, offset);
            }
            // Every item adds a rect, drawn or not, so resolved stays index-aligned with the items
            // for parentRelativeHeight.
            resolved.push_back(rect);
            continue;
        }
        if (state.done) {
            resolved.push_back(rect);
            continue;
        }
        // The last piece emits everything left; other pieces emit only items ending by the cut.
        if (lastPiece || state.top + state.height <= pieceEnd + kEpsilon) {
            if (item.primitive)
                emitItem(item, rect, offset, &state.lines);
            state.done = true;
            placed = true;
        } else if (state.top < pieceEnd - kEpsilon) {
            placeCrossing(content, i, states, offset, pieceEnd, placed);
            // Rebuilt because placeCrossing may change the item's top and height.
            rect = QRectF(item.rect.left(), state.top, item.rect.width(), state.height);
        }
        resolved.push_back(rect);
    }
    return placed;
}

void StaticBandPlacer::placeCrossing(const BandContent& content, size_t index, std::vector<ItemState>& states,
                                     double offset, double cut, bool& placed)
{
    const LaidItem& item = content.items[index];
    ItemState& state = states[index];
    const TextItem* text = textOf(item);
    // Only a fresh area tells whether the object could ever fit in one.
    const bool tallerThanArea = pieceFresh_ && state.height > flow_.bottom() - pieceTop_ + kEpsilon;
    if (text && (item.splittable || tallerThanArea)) {
        // E.g. cut 100, top 82, line height 5 gives 3.6, so 3 lines fit.
        const int fitting = int(std::floor((cut - state.top) / text->lineHeight + kEpsilon));
        // The text must keep at least one line here and leave some lines for later.
        if (fitting >= 1 && fitting < state.lines.size()) {
            const QStringList head = state.lines.mid(0, fitting);
            emitItem(item, QRectF(item.rect.left(), state.top, item.rect.width(), fitting * text->lineHeight),
                     offset, &head);
            state.lines = state.lines.mid(fitting);
            state.height = state.lines.size() * text->lineHeight;
            // The rest of the text continues from the cut, at the top of the next piece.
            state.top = cut;
            placed = true;
            return;
        }
    }
    if (item.isRegion && !item.keepWhole) {
        // A region that may be split lets its contents continue on their
        // own; its own box (if it draws one) ends at the cut.
        if (item.primitive)
            emitItem(item, QRectF(item.rect.left(), state.top, item.rect.width(), cut - state.top), offset);
        // Marked done so the box is not drawn again; its contents keep their own states.
        state.done = true;
        return;
    }
    // Only a non-text object taller than a fresh area that starts at the piece's top is cut and
    // drawn once.
    if (tallerThanArea && !text && state.top <= offset + kEpsilon) {
        // An object taller than a whole page is cut at its bottom.
        if (item.primitive)
            emitItem(item, QRectF(item.rect.left(), state.top, item.rect.width(), cut - state.top), offset);
        state.done = true;
        placed = true;
        return;
    }
    // Otherwise the item moves down to the cut, and a region takes its contents with it.
    moveWithContents(content, states, index, cut - state.top);
}

void StaticBandPlacer::moveWithContents(const BandContent& content, std::vector<ItemState>& states, size_t index,
                                        double delta)
{
    states[index].top += delta;
    if (!content.items[index].isRegion)
        return;
    // Only items after the region are checked for standing inside it.
    for (size_t j = index + 1; j < content.items.size(); ++j)
        if (standsInside(content.items, j, index))
            states[j].top += delta;
}

void StaticBandPlacer::emitItem(const LaidItem& item, const QRectF& bandRect, double offset, const QStringList* lines)
{
    // E.g. piece top 20, band top 105, offset 100 gives page y 25.
    const QRectF pageRect(flow_.left() + bandRect.left(), pieceTop_ + bandRect.top() - offset, bandRect.width(),
                          bandRect.height());
    Primitive primitive = buildPrimitive(item, pageRect);
    if (auto* text = std::get_if<TextItem>(&primitive); text && lines) {
        const QString joined = lines->join(u'\n');
        // Text is replaced only when the given lines differ from the full text.
        if (joined != text->text) {
            text->text = joined;
            // Clipping stays on only while the kept lines are taller than the rect.
            text->clip = text->clip && lines->size() * text->lineHeight > pageRect.height() + kEpsilon;
        }
    }
    context_.addPrimitive(flow_.pageIndex(), item, std::move(primitive));
}

} // namespace r08

/*
 * Prints one band into a flow: it fires the band's event, measures the band for the current record
 * and places it. Bands without child reports go to StaticBandPlacer. Bands with child reports get
 * their fixed objects placed at the band's top first; their child reports, shifted items and
 * bottom-anchored items follow in a BandFlow that carries them across area breaks. The flow then
 * advances past the band's end.
 */
#include "BandPrinter.h"

#include "BandFlow.h"
#include "FillContext.h"
#include "BandMeasurer.h"
#include "ItemPlacement.h"
#include "Millimetres.h"
#include "LayoutTrial.h"
#include "ReportFiller.h"
#include "StaticBandPlacer.h"
#include "TppBand.h"
#include "TppChildReport.h"
#include "TppSubReport.h"

#include <QHash>

#include <algorithm>

namespace r08 {

namespace {

// Where the items the band has placed end on the current page.
class LowestPoint {
public:
    // A later page always wins whatever its y; on the same page the larger y wins.
    void note(int page, double y)
    {
        if (page > page_ || (page == page_ && y > y_)) {
            page_ = page;
            y_ = y;
        }
    }
    // Only the noted page counts; e.g. with 80 mm noted on page 2, on(2, 30) gives 80 and on(3,
    // 30) gives 30.
    double on(int page, double fallback) const { return page == page_ ? std::max(y_, fallback) : fallback; }

private:
    // -1 means nothing has been noted yet.
    int page_ = -1;
    double y_ = 0;
};

} // namespace

BandPrinter::BandPrinter(FillContext& context, Flow& flow)
    : context_(context)
    , flow_(flow)
{
}

BandContent BandPrinter::measure(const TppBand& band)
{
    // Printed page numbers start at one: the page index plus one.
    return BandMeasurer(context_, flow_.pageIndex() + 1).measure(band, flow_.width());
}

void BandPrinter::print(TppBand* band, bool countsAsContent)
{
    if (!band)
        return;
    // The event fires before the visibility check, so a handler may hide the band or change what
    // it shows.
    band->fireBeforePrint();
    if (!band->visible())
        return;
    BandContent content = measure(*band);
    // An empty band places nothing and is not counted as content.
    if (content.empty())
        return;
    if (content.hasSubReports)
        printWithChildren(*band, std::move(content));
    else
        StaticBandPlacer(context_, flow_).place(std::move(content), [&] { return measure(*band); });
    if (countsAsContent)
        flow_.markContent();
}

// Prints only the band's fixed-pass objects as a plain band; deferred items and child reports are
// dropped.
void BandPrinter::printOwnObjects(const TppBand& band)
{
    BandContent content = measure(band);
    // The height is the design height or the bottom of the lowest fixed-pass, fixed-size item,
    // whichever is larger.
    double height = content.designHeight;
    for (const LaidItem& item : content.items)
        if (item.fixedPass() && item.sizing == LaidItem::Sizing::Fixed)
            height = std::max(height, item.rect.bottom());
    for (LaidItem& item : content.items) {
        if (!item.fixedPass()) {
            item.primitive.reset();
        } else if (item.sizing != LaidItem::Sizing::Fixed) {
            // Band-height items go back to their designed box; ParentHeight items then reach the
            // height found above.
            item.rect = item.designRect;
            if (item.sizing == LaidItem::Sizing::ParentHeight)
                item.rect.setBottom(height);
        }
    }
    content.height = height;
    content.hasSubReports = false;
    content.splittable = false;
    // The callback returns this same prepared content rather than measuring again.
    StaticBandPlacer(context_, flow_).place(content, [&] { return content; });
}

void BandPrinter::printWithChildren(const TppBand& band, BandContent content)
{
    // The band's own objects must fit where it starts; its child reports
    // then flow on as far as they need.
    double need = 0;
    for (const LaidItem& item : content.items)
        if (item.fixedPass())
            need = std::max(need, item.rect.bottom());
    // The band moves on first when its fixed objects overflow, unless the area is fresh and empty
    // or the flow is a frame; it is then measured again, since page-number texts read the new
    // page.
    if (flow_.y() + need > flow_.bottom() + kEpsilon && !flow_.emptyFreshArea() && !flow_.inFrame()) {
        flow_.breakArea();
        content = measure(band);
    }
    const double bandTop = flow_.y();
    BandFlow bandFlow(context_, flow_, content, bandTop);
    placeFixedItems(content, bandFlow, bandTop);

    // Maps each visible component to its item, to find the anchors of shifted items.
    QHash<const TppComponent*, size_t> indexOf;
    for (size_t i = 0; i < content.items.size(); ++i)
        indexOf.insert(content.items[i].component, i);
    // The lowest point starts at the bottom of the fixed items on the starting page.
    LowestPoint lowest;
    for (const LaidItem& item : content.items)
        if (item.fixedPass() && item.sizing == LaidItem::Sizing::Fixed)
            lowest.note(flow_.pageIndex(), bandTop + item.rect.bottom());

    // Child reports and what is placed below them, top to bottom; then the
    // objects that stay at the band's bottom.
    std::vector<size_t> order;
    for (size_t i = 0; i < content.items.size(); ++i)
        if (content.items[i].deferred() && !content.items[i].insideDeferred)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const LaidItem& x = content.items[a];
        const LaidItem& y = content.items[b];
        // Anchored items sort after all others; the rest go by designed top.
        if (x.anchored != y.anchored)
            return y.anchored;
        return x.designRect.top() < y.designRect.top();
    });
    // For each placed item: the page and y where it ended.
    QHash<size_t, std::pair<int, double>> ends;
    for (const size_t i : order) {
        const LaidItem& item = content.items[i];
        // Before any break items keep their designed place in the band; after one they start at
        // the current piece's top.
        double y = bandFlow.breaks() == 0 ? bandTop + item.designRect.top() : bandFlow.pieceTop();
        if (item.shifted) {
            const TppComponent* source = item.component->shiftRelativeTo();
            while (source && !indexOf.contains(source))
                source = source->shiftRelativeTo();  // hidden anchors take no room
            if (source && ends.contains(indexOf.value(source))) {
                const auto [page, end] = ends.value(indexOf.value(source));
                // The gap is the designed one to the item's own anchor; if the anchor ended on an
                // earlier page, the item starts that far below the piece top.
                const double gap = item.designRect.top() - item.component->shiftRelativeTo()->bottom();
                y = (page == flow_.pageIndex() ? end : bandFlow.pieceTop()) + gap;
            }
        } else if (item.anchored) {
            // Keeps the designed distance below the lowest content; e.g. content designed to end
            // at 25 mm, an item at 27 mm and content now ending at 140 mm give 142 mm, never above
            // its designed place before a break.
            const double contentBottom = lowest.on(flow_.pageIndex(), bandFlow.pieceTop());
            y = std::max(y, contentBottom + item.designRect.top() - content.designContentBottom);
            if (bandFlow.breaks() > 0)
                y = contentBottom + std::max(0.0, item.designRect.top() - content.designContentBottom);
        }
        const int startPage = flow_.pageIndex();
        // placeDeferred returns where the item ended, possibly on a later page.
        const double end = placeDeferred(content, i, bandFlow, y);
        // What it printed occupies the area: a later kept-together child
        // may then move rather than split.
        if (end > y || flow_.pageIndex() != startPage)
            flow_.markContent();
        ends.insert(i, {flow_.pageIndex(), end});
        lowest.note(flow_.pageIndex(), end);
    }

    // The band ends its designed gap below the lowest content; before a break at least its
    // measured height, and never past the area's bottom unless the flow is already below it.
    double bandEnd = lowest.on(flow_.pageIndex(), bandFlow.pieceTop()) + content.gapBelow;
    if (bandFlow.breaks() == 0)
        bandEnd = std::max(bandEnd, bandTop + content.height);
    bandEnd = std::min(bandEnd, std::max(flow_.bottom(), flow_.y()));
    // Band-height objects of the last piece are sized to this end before the flow advances.
    bandFlow.closePiece(bandEnd);
    flow_.advance(bandEnd - flow_.y());
}

void BandPrinter::placeFixedItems(const BandContent& content, BandFlow& bandFlow, double bandTop)
{
    for (size_t i = 0; i < content.items.size(); ++i) {
        const LaidItem& item = content.items[i];
        if (!item.fixedPass() || !item.primitive)
            continue;
        const QRectF rect(flow_.left() + item.rect.left(), bandTop + item.rect.top(), item.rect.width(),
                          item.rect.height());
        const size_t index = context_.addPrimitive(flow_.pageIndex(), item, buildPrimitive(item, rect));
        // Band-height items are registered with the BandFlow, which resizes them when their piece
        // closes.
        if (item.sizing != LaidItem::Sizing::Fixed)
            bandFlow.addSized(i, index);
    }
}

double BandPrinter::placeDeferred(const BandContent& content, size_t index, BandFlow& bandFlow, double y)
{
    const LaidItem& item = content.items[index];
    if (item.subReport)
        return runChild(item, bandFlow, y);
    // Moves to the next area when the item would overflow, unless the area is fresh and empty and
    // the item already starts at the piece top.
    if (y + item.rect.height() > bandFlow.bottom() + kEpsilon
        && !(bandFlow.emptyFreshArea() && y <= bandFlow.pieceTop() + kEpsilon)) {
        bandFlow.breakArea();
        y = bandFlow.pieceTop();
    }
    // Whatever lies inside a moved region moves with it.
    const double delta = y - item.rect.top();
    for (size_t i = index; i < content.items.size(); ++i) {
        const LaidItem& part = content.items[i];
        if ((i != index && !standsInside(content.items, i, index)) || !part.primitive)
            continue;
        const QRectF rect(flow_.left() + part.rect.left(), part.rect.top() + delta, part.rect.width(),
                          part.rect.height());
        context_.addPrimitive(flow_.pageIndex(), part, buildPrimitive(part, rect));
    }
    // The end is y plus the item's measured height.
    return y + item.rect.height();
}

double BandPrinter::runChild(const LaidItem& item, BandFlow& bandFlow, double y)
{
    const auto& subReport = static_cast<const TppSubReport&>(*item.component);
    const double x = flow_.left() + item.rect.left();
    auto fill = [&](double top) {
        // The child report fills inside the BandFlow at the subreport's x and width, starting at
        // the given top, and returns where it ended.
        return ReportFiller(context_, *subReport.childReport()).fillChild(bandFlow, x, item.rect.width(), top);
    };
    // Without keepTogether, or in an area with no content yet, the child simply starts at y.
    if (!subReport.keepTogether() || !flow_.hasContent())
        return fill(y);
    // Kept together: tried where it starts; when it would need another
    // area it is undone and printed from the top of the next one.
    double end = y;
    // tryLayout runs the fill as a trial; on success end holds where the child finished.
    if (tryLayout(context_, bandFlow, [&] { end = fill(y); }))
        return end;
    // Otherwise the child starts over at the top of the next piece.
    bandFlow.breakArea();
    return fill(bandFlow.pieceTop());
}

} // namespace r08

/*
 * Measures a band for the current record. The band's visible objects, including those inside
 * regions, become items in design order, each with the prototype of what it draws. Then shifted
 * items move below their anchors, stretching regions grow around their children, the band height
 * is settled and bottom-anchored items follow it, and band-height items are sized last. Each step
 * reads rectangles the earlier steps settled, so the order matters. The items and the
 * component-to-item index are member state that measure() clears on each call.
 */
#include "BandMeasurer.h"

#include "FillContext.h"
#include "FormatSettings.h"
#include "ItemPlacement.h"
#include "Millimetres.h"
#include "PageCountTexts.h"
#include "TppBand.h"
#include "TppDBMemo.h"
#include "TppImage.h"
#include "TppLine.h"
#include "TppRegion.h"
#include "TppShape.h"
#include "TppSubReport.h"
#include "TppSystemVariable.h"

#include <algorithm>

namespace r08 {

namespace {

TextAlign textAlign(TppTextAlignment alignment)
{
    switch (alignment) {
    case taRightJustified: return TextAlign::Right;
    case taCentered: return TextAlign::Center;
    // Left justification and any value not listed both give left alignment.
    case taLeftJustified: break;
    }
    return TextAlign::Left;
}

FontSpec fontSpec(const TppFont& font)
{
    return FontSpec{font.name(), font.size(), font.bold(), font.italic(), font.underline()};
}

WrapMode wrapMode(const TppCustomText& text)
{
    // Character wrapping wins when both wrap flags are set; neither flag gives no wrapping.
    if (text.charWrap())
        return WrapMode::Characters;
    return text.wordWrap() ? WrapMode::Words : WrapMode::None;
}

// A clear style switches the brush or pen off; the pen width goes from points to millimetres, e.g.
// the default 0.75 pt gives about 0.26 mm.
BoxItem boxPrototype(const TppBrush& brush, const TppPen& pen)
{
    BoxItem box;
    box.hasBrush = brush.style() != bsClear;
    box.brushColor = brush.color().rgba();
    box.hasPen = pen.style() != psClear;
    box.penColor = pen.color().rgba();
    box.penWidth = pen.width() * kMmPerPoint;
    return box;
}

} // namespace

// pageNumber is the number page variables print for this measurement.
BandMeasurer::BandMeasurer(FillContext& context, int pageNumber)
    : context_(context)
    , pageNumber_(pageNumber)
{
}

BandContent BandMeasurer::measure(const TppBand& band, double areaWidth)
{
    // areaWidth_ is read by makeItem for band-level objects that take their parent's width.
    areaWidth_ = areaWidth;
    items_.clear();
    index_.clear();
    // -1 marks the band itself as container; top-level objects start neither kept together nor
    // deferred.
    addComponents(band.components(), -1, false, false);
    resolveShifts();
    growRegions();
    BandContent content;
    content.designHeight = band.height();
    content.dynamic = band.printHeight() == phDynamic;
    // Heights are settled while the items are still in items_, since finishHeights moves anchored
    // items there.
    finishHeights(content, band);
    content.items = std::move(items_);
    sizeParentRelative(content);
    // The band counts as holding child reports, or as splittable, when any of its items is.
    for (const LaidItem& item : content.items) {
        content.hasSubReports = content.hasSubReports || item.subReport;
        content.splittable = content.splittable || item.splittable;
    }
    return content;
}

void BandMeasurer::addComponents(const std::vector<TppComponent*>& components, int container, bool keepWhole,
                                 bool insideDeferred)
{
    for (const TppComponent* component : components) {
        // A hidden object gets no item and no index entry, so later steps treat it as absent; a
        // hidden region also drops all its children.
        if (!component->visible())
            continue;
        const int index = int(items_.size());
        items_.push_back(makeItem(*component, container, keepWhole));
        items_.back().insideDeferred = insideDeferred;
        // The index lets effectiveEnd find the measured box of a visible anchor.
        index_.insert(component, index);
        // Children are added right after their region, so a container always has a lower index
        // than its children; they inherit keep-together, and become insideDeferred when the region
        // is deferred.
        if (const auto* region = qobject_cast<const TppRegion*>(component))
            addComponents(region->components(), index, keepWhole || region->keepTogether(),
                          insideDeferred || items_[size_t(index)].deferred());
    }
}

void BandMeasurer::moveItem(size_t index, double newTop)
{
    // Only later items can stand inside this one, since children follow their containers; they
    // move by the same delta, so a moved region carries its contents.
    const double delta = newTop - items_[index].rect.top();
    items_[index].rect.moveTop(newTop);
    for (size_t j = index + 1; j < items_.size(); ++j)
        if (standsInside(items_, j, index))
            items_[j].rect.translate(0, delta);
}

LaidItem BandMeasurer::makeItem(const TppComponent& component, int container, bool keepWhole)
{
    LaidItem item;
    item.component = &component;
    item.container = container;
    // rect is what later steps change; designRect keeps the designed box for gaps and padding.
    item.rect = item.designRect = component.rect();
    item.reprint = component.reprintOnOverFlow();
    item.keepWhole = keepWhole || component.keepTogether();
    // ParentHeight takes precedence when both sizing flags are set.
    if (component.parentHeight())
        item.sizing = LaidItem::Sizing::ParentHeight;
    else if (component.stretchWithParent())
        item.sizing = LaidItem::Sizing::StretchWithParent;
    if (component.parentWidth()) {
        // The width runs to the container's right edge, the area width at band level; e.g. left 20
        // mm in a 190 mm area gives 170 mm, and a left past the edge gives 0.
        const double containerRight = container < 0 ? areaWidth_ : items_[size_t(container)].rect.right();
        item.rect.setWidth(std::max(0.0, containerRight - component.left()));
    }
    item.shifted = component.shiftRelativeTo() != nullptr;
    // A shifted object is never also treated as anchored to the bottom.
    item.anchored = !item.shifted && component.anchorBottom();

    if (const auto* text = qobject_cast<const TppCustomText*>(&component)) {
        makeText(item, *text);
    } else if (const auto* shape = qobject_cast<const TppShape*>(&component)) {
        item.primitive = boxPrototype(shape->brush(), shape->pen());
    } else if (const auto* line = qobject_cast<const TppLine*>(&component)) {
        LineItem prototype;
        prototype.color = line->pen().color().rgba();
        prototype.weight = line->weight() * kMmPerPoint;
        // A line with a clear pen gets no primitive and draws nothing.
        if (line->pen().style() != psClear)
            item.primitive = prototype;
    } else if (const auto* image = qobject_cast<const TppImage*>(&component)) {
        // An image without a picture gets no primitive.
        if (!image->picture().isNull())
            item.primitive = ImageItem{QRectF(), image->picture(), QString()};
    } else if (const auto* region = qobject_cast<const TppRegion*>(&component)) {
        item.isRegion = true;
        const BoxItem box = boxPrototype(region->brush(), region->pen());
        // A region with neither fill nor outline only groups its children.
        if (box.hasBrush || box.hasPen)
            item.primitive = box;
    } else if (qobject_cast<const TppSubReport*>(&component)) {
        // Child reports draw nothing here; the band printer fills them later.
        item.subReport = true;
    }
    // Each primitive records the component's object name as its source.
    if (item.primitive)
        std::visit([&](auto& p) { p.source = component.objectName(); }, *item.primitive);
    return item;
}

// Plain texts return their own text; system variables use the generation's print time and this
// page's number. The page count is not known while measuring, so kPageCountMark stands in and
// showsPageCount tells the fill to replace it once the total is known.
QString BandMeasurer::textOf(const TppCustomText& text, bool& showsPageCount) const
{
    showsPageCount = false;
    const auto* variable = qobject_cast<const TppSystemVariable*>(&text);
    if (!variable)
        return text.text();
    switch (variable->varType()) {
    case vtPrintDateTime:
        return formatDateTime(variable->dateTimeFormat(), context_.printTime);
    case vtPageNo:
        return QString::number(pageNumber_);
    case vtPageCount:
        showsPageCount = true;
        return QString(kPageCountMark);
    case vtPageNoDesc:
        showsPageCount = true;
        return QStringLiteral("Página %1 de %2").arg(pageNumber_).arg(kPageCountMark);
    }
    return {};
}

void BandMeasurer::makeText(LaidItem& item, const TppCustomText& text)
{
    TextItem prototype;
    const FontSpec font = fontSpec(text.font());
    // The font is registered with the page model and the text keeps its index.
    prototype.font = context_.model.fontIndex(font);
    prototype.color = text.font().color().rgba();
    prototype.align = textAlign(text.alignment());
    prototype.lineHeight = context_.measurer.lineHeight(font);

    const QString value = textOf(text, item.showsPageCount);
    // Lines are broken at the box's current width, which parentWidth may already have changed.
    const QStringList lines = context_.measurer.breakLines(font, value, item.rect.width(), wrapMode(text));
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, context_.measurer.width(font, line));
    // Wrapped text keeps its box width, the width its lines were broken at.
    item.autoSize = text.autoSize() && !text.wordWrap() && !text.charWrap();
    if (item.autoSize)
        item.rect = autoSizedBox(item.rect, widest, prototype.align);
    // E.g. 3 lines at a 4.5 mm line height need 13.5 mm; a text that grows down takes that when
    // larger than its designed height, otherwise the box stays as it is.
    const double textHeight = lines.size() * prototype.lineHeight;
    if (text.growsDown())
        item.rect.setHeight(std::max(item.designRect.height(), textHeight));
    prototype.text = lines.join(u'\n');
    // Metrics differ by a hair between systems: a text that overflows its
    // box by less than that is drawn whole rather than shaved.
    constexpr double kClipTolerance = 0.25;
    prototype.clip = widest > item.rect.width() + kClipTolerance || textHeight > item.rect.height() + kClipTolerance;
    // Only DB memos that grow down and are not kept together may split across pages.
    item.splittable = qobject_cast<const TppDBMemo*>(&text) && !item.keepWhole && text.growsDown();
    item.primitive = prototype;
}

void BandMeasurer::resolveShifts()
{
    // Anchors lie above what they move, so design order resolves them first.
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // A stable sort keeps design order among items with equal tops.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return items_[size_t(a)].designRect.top() < items_[size_t(b)].designRect.top(); });
    for (const int i : order) {
        LaidItem& item = items_[size_t(i)];
        if (!item.shifted)
            continue;
        const TppComponent* source = item.component->shiftRelativeTo();
        // The designed gap to the anchor's bottom is kept; e.g. an item designed 2 mm below a text
        // that now ends at 30 mm moves to 32 mm, taking any children with it.
        const double gap = item.designRect.top() - source->bottom();
        moveItem(size_t(i), effectiveEnd(source, 0) + gap);
    }
}

double BandMeasurer::effectiveEnd(const TppComponent* source, int depth)
{
    // A hidden anchor takes no room: what was below it follows the anchor's
    // own anchor, or the anchor's designed top.
    if (const auto it = index_.constFind(source); it != index_.constEnd())
        return items_[size_t(*it)].rect.bottom();
    // The depth limit ends the walk through chains of hidden anchors after 32 steps.
    if (source->shiftRelativeTo() && depth < 32)
        return effectiveEnd(source->shiftRelativeTo(), depth + 1);
    return source->top();
}

void BandMeasurer::growRegions()
{
    // Children come after their region: walking backwards grows inner
    // regions before the regions that hold them.
    for (size_t i = items_.size(); i-- > 0;) {
        LaidItem& region = items_[i];
        // Only stretching regions grow.
        if (!region.isRegion || !static_cast<const TppRegion*>(region.component)->stretch())
            continue;
        double contentBottom = region.rect.top();
        double designContentBottom = region.designRect.top();
        for (size_t j = i + 1; j < items_.size(); ++j) {
            const LaidItem& child = items_[j];
            // Only direct children of fixed size count; band-height children follow the region
            // rather than push it.
            if (child.container != int(i) || child.sizing != LaidItem::Sizing::Fixed)
                continue;
            contentBottom = std::max(contentBottom, child.rect.bottom());
            designContentBottom = std::max(designContentBottom, child.designRect.bottom());
        }
        // The designed space below the lowest child stays below the grown content; e.g. a 20 mm
        // region at 10 mm with children designed to end at 25 mm keeps 5 mm, so children now
        // ending at 40 mm make it 35 mm high.
        const double padding = std::max(0.0, region.designRect.bottom() - designContentBottom);
        region.rect.setHeight(std::max(region.designRect.height(), contentBottom + padding - region.rect.top()));
    }
}

void BandMeasurer::finishHeights(BandContent& content, const TppBand& band)
{
    double bottom = 0;
    double designBottom = 0;
    // Everything of fixed size counts, also inside regions (a growing text
    // in a band-height region makes the band grow); what stays at the bottom
    // does not.
    auto anchoredAt = [&](const LaidItem& item) {
        // Walks up through the containers: an item counts as anchored when it or any region
        // holding it is anchored.
        for (const LaidItem* it = &item;; it = &items_[size_t(it->container)]) {
            if (it->anchored)
                return true;
            if (it->container < 0)
                return false;
        }
    };
    for (const LaidItem& item : items_) {
        if (item.sizing != LaidItem::Sizing::Fixed || anchoredAt(item))
            continue;
        bottom = std::max(bottom, item.rect.bottom());
        designBottom = std::max(designBottom, item.designRect.bottom());
    }
    content.designContentBottom = designBottom;
    // gapBelow is the designed space under the lowest counted item, kept below grown content.
    content.gapBelow = std::max(0.0, band.height() - designBottom);
    content.height = band.height();
    // Only a dynamic band grows; e.g. a 30 mm band whose content was designed to end at 25 mm and
    // now ends at 40 mm becomes 45 mm high.
    if (content.dynamic)
        content.height = std::max(band.height(), bottom + content.gapBelow);
    // Objects anchored to the bottom keep their distance from it.
    const double growth = content.height - band.height();
    for (size_t i = 0; i < items_.size(); ++i) {
        const LaidItem& item = items_[i];
        if (!item.anchored)
            continue;
        moveItem(i, item.designRect.top() + growth);
        // An anchored item that grew itself can still push a dynamic band, keeping its designed
        // distance to the bottom below it.
        if (content.dynamic)
            content.height = std::max(content.height, item.rect.bottom() + std::max(0.0, band.height() - item.designRect.bottom()));
    }
}

void BandMeasurer::sizeParentRelative(BandContent& content)
{
    // Each item's final rectangle is collected in turn and handed to parentRelativeHeight, so it
    // can read the earlier items, containers among them, while sizing a band-height item against
    // the final band height.
    std::vector<QRectF> resolved;
    resolved.reserve(content.items.size());
    for (LaidItem& item : content.items) {
        if (item.sizing != LaidItem::Sizing::Fixed)
            item.rect.setHeight(
                parentRelativeHeight(item, content.items, resolved, 0, content.height, content.designHeight));
        resolved.push_back(item.rect);
    }
}

} // namespace r08

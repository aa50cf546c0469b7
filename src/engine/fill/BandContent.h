#pragma once

#include "PageModel.h"

#include <QRectF>

#include <optional>
#include <vector>

namespace r08 {
class TppComponent;

// One visible printable of a band, measured for the current record, in band
// coordinates (millimetres from the band's left and top).
struct LaidItem {
    enum class Sizing : quint8 { Fixed, ParentHeight, StretchWithParent };

    const TppComponent* component = nullptr;
    int container = -1;          // index of the region item holding it; -1: the band
    QRectF rect;
    QRectF designRect;
    Sizing sizing = Sizing::Fixed;
    bool shifted = false;        // placed below another item (shiftRelativeTo)
    bool anchored = false;       // keeps its distance to the band's bottom
    bool subReport = false;
    bool insideDeferred = false; // stands in a region that is placed late
    bool reprint = false;        // drawn again where the band continues
    bool splittable = false;     // text whose lines may continue on the next page
    bool keepWhole = false;      // not to be split (kept together itself or inside)
    bool isRegion = false;
    bool showsPageCount = false; // text holding kPageCountMark until the fill ends
    bool autoSize = false;       // text whose box follows its width
    std::optional<Primitive> primitive;  // nothing to draw for bare regions, child reports

    double bottom() const { return rect.bottom(); }
    // Placed after the band's fixed items: child reports and what follows them.
    bool deferred() const { return shifted || anchored || subReport; }
    // Placed in the band's first pass, at its designed place.
    bool fixedPass() const { return !deferred() && !insideDeferred; }
};

// A band measured for printing: its items and heights.
struct BandContent {
    std::vector<LaidItem> items;
    double designHeight = 0;
    double height = 0;           // whole height, as if the page were endless
    double gapBelow = 0;         // designed space below the lowest content
    double designContentBottom = 0;
    bool dynamic = false;
    bool hasSubReports = false;
    bool splittable = false;

    bool empty() const { return items.empty() && height <= 0; }
};

} // namespace r08

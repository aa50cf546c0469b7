#pragma once

#include "BandContent.h"
#include "PageCountTexts.h"
#include "PageModel.h"
#include "ProgressGuard.h"
#include "TextMeasurer.h"

#include <QDateTime>

namespace r08 {
class TppReport;
}

namespace r08::engine {

// What every part of one generation shares: the report, the pages being
// filled, the text measurer, the moment the generation started and the
// texts to patch once the page count is known, the guard against a fill
// that no longer moves through its data.
struct FillContext {
    TppReport& report;
    PageModel& model;
    TextMeasurer& measurer;
    QDateTime printTime;
    PageCountTexts pageCountTexts;
    ProgressGuard progress;

    Page& page(int index) { return model.pages()[size_t(index)]; }
    // Adds what an item draws to a page; returns its index there. A text
    // that shows the page count is noted, to be patched when the fill ends.
    size_t addPrimitive(int pageIndex, const LaidItem& item, Primitive primitive)
    {
        auto& items = page(pageIndex).items;
        items.push_back(std::move(primitive));
        if (item.showsPageCount)
            pageCountTexts.note(pageIndex, items.size() - 1, item.autoSize);
        return items.size() - 1;
    }
};

} // namespace r08::engine

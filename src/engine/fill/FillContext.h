#pragma once

#include "BandContent.h"
#include "PageCountTexts.h"
#include "PageModel.h"
#include "ProgressGuard.h"
#include "TextMeasurer.h"

#include <QDateTime>

#include <functional>

namespace r08 {
class TppReport;
}

namespace r08 {

// Thrown when the one told of each filled page asks the fill to stop.
struct FillStopped {};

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
    // Told of each page once it is filled; answers whether the fill goes on.
    std::function<bool()> pageFilled = {};
    // Told of each complete page of the main report, before pageFilled.
    std::function<void(int pageIndex)> pageCompleted = {};
    // Told what the fill does now ("Gerando página 3...").
    std::function<void(const QString&)> status = {};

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

    // A page of the main report is complete. Throws FillStopped when the
    // one told of it says so and more pages would follow.
    void pageEnded(int pageIndex, bool last)
    {
        progress.pageEnded(pageIndex + 1);
        if (pageCompleted)
            pageCompleted(pageIndex);
        if (!pageFilled)
            return;
        pageCountTexts.patchPage(model, measurer, pageIndex, model.pageCount());
        if (!pageFilled() && !last)
            throw FillStopped{};
    }
};

} // namespace r08

#pragma once

#include "PageModel.h"
#include "TextMeasurer.h"

#include <QDateTime>

namespace r08 {
class TppReport;
}

namespace r08::engine {

// What every part of one generation shares: the report, the pages being
// filled, the text measurer and the moment the generation started.
struct FillContext {
    TppReport& report;
    PageModel& model;
    TextMeasurer& measurer;
    QDateTime printTime;

    Page& page(int index) { return model.pages()[size_t(index)]; }
    // Adds a primitive to a page; returns its index there.
    size_t addPrimitive(int pageIndex, Primitive primitive)
    {
        auto& items = page(pageIndex).items;
        items.push_back(std::move(primitive));
        return items.size() - 1;
    }
};

} // namespace r08::engine

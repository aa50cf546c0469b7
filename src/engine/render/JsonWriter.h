#pragma once

#include "PageModel.h"

#include <QByteArray>

namespace r08 {

// The page model as JSON: every page with every primitive, its geometry in
// millimetres (rounded to 0.01 mm), its text and style. For tests and for
// comparing two runs.
QByteArray toJson(const PageModel& model);

} // namespace r08

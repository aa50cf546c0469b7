#pragma once

#include <QString>

namespace r08::module {

// The archive export: shows a report archive (.r08a) in a preview window,
// modally, without the database; the window is destroyed before it
// returns. A file that is not a whole, unaltered archive is an Error
// naming what is wrong, and no window shows.
void exportArchive(const QString& fileName);

} // namespace r08::module

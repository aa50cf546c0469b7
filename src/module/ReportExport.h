#pragma once

#include <functional>

namespace r08::module {

// True when the server clock and the local clock (day counts) differ by more
// than 3 hours; exactly 3 hours apart still agree.
bool clocksTooFarApart(double serverDays, double localDays);

// The local clock the modal report export compares with (a day count);
// replaceable for tests.
extern std::function<double()> localClock;

// The report export: creates a report window and shows it modally (after the
// clock check) or modeless.
void exportReport(bool modal);

} // namespace r08::module

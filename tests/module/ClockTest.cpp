/*
 * Checks clocksTooFarApart on day-fraction timestamps: three hours either way still agree, one
 * second more does not.
 */
#include "ReportExport.h"

#include <gtest/gtest.h>

using r08::module::clocksTooFarApart;

TEST(ClockCheck, ThreeHoursApartStillAgree)
{
    const double server = 46371.5;  // 15/12/2026 12:00
    // In days: three hours is 0.125, so server + 3 * hour is 46371.625.
    const double hour = 1.0 / 24, second = 1.0 / 86400;
    struct Case { double local; bool tooFar; };
    const Case cases[] = {
        {server, false},
        {server + 3 * hour, false},
        {server - 3 * hour, false},
        {server + 3 * hour + second, true},
        {server - 3 * hour - second, true},
        {server + 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clocksTooFarApart(server, c.local), c.tooFar) << (c.local - server) * 24 << " h";
}

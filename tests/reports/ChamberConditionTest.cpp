// The chamber condition is pasted into the summary's text, so it must be
// impossible to hand it anything but numbers.
#include "ReportQueries.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace r08;

// Only integers reach the text: a caller holding the user's typed text must
// read it as numbers first.
static_assert(std::is_invocable_v<decltype(&report_sql::chamberCondition), const std::vector<int>&>);
static_assert(!std::is_invocable_v<decltype(&report_sql::chamberCondition), const QString&>);
static_assert(!std::is_invocable_v<decltype(&report_sql::chamberCondition), const QStringList&>);
static_assert(!std::is_invocable_v<decltype(&report_sql::chamberCondition), const char*>);

TEST(ChamberCondition, WritesTheCodesAsDigitsOnly)
{
    struct Case {
        std::vector<int> codes;
        const char* condition;
    };
    const Case cases[] = {
        {{3, 7}, " AND C.CODIGO_CAMARA IN ( 3,7 ) "},
        {{1003}, " AND C.CODIGO_CAMARA IN ( 1003 ) "},
        {{-1, 0, 2147483647}, " AND C.CODIGO_CAMARA IN ( -1,0,2147483647 ) "},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_sql::chamberCondition(c.codes).toStdString(), c.condition);
}

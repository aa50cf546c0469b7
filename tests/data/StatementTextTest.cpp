// Filling the marked spots of a statement text with checked values.
#include "Error.h"
#include "PrintQString.h"
#include "StatementText.h"

#include <gtest/gtest.h>

using namespace r08;
using statement_text::withMarksFilled;

TEST(StatementText, FillsEveryMarkWhereverItStands)
{
    EXPECT_EQ(withMarksFilled("A = /*N*/ AND B = /*D*/ OR C = /*N*/", {{"/*N*/", "12"}, {"/*D*/", "'10/05/2024'"}}),
              "A = 12 AND B = '10/05/2024' OR C = 12");
}

TEST(StatementText, AValueIsNeverSearchedForMarks)
{
    // A typed date that spells the company's mark stays as typed, whatever
    // the order of the marks.
    EXPECT_EQ(withMarksFilled("/*D*/ /*N*/", {{"/*D*/", "'/*N*/'"}, {"/*N*/", "1"}}), "'/*N*/' 1");
    EXPECT_EQ(withMarksFilled("/*D*/ /*N*/", {{"/*N*/", "1"}, {"/*D*/", "'/*N*/'"}}), "'/*N*/' 1");
}

TEST(StatementText, AMarkMissingFromTheTextIsAnErrorNamingIt)
{
    try {
        withMarksFilled("SELECT 1 FROM DUAL", {{"/*N*/", "1"}});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("/*N*/")) << e.what();
    }
    EXPECT_THROW(withMarksFilled("SELECT 1 FROM DUAL", {{"", "1"}}), Error);
}

TEST(StatementText, AMissingResourceIsAnErrorNamingIt)
{
    try {
        statement_text::fromResource(":/sql/nowhere/Q_Nada.sql");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("Q_Nada.sql")) << e.what();
    }
}

#include "LegendStaging.h"

#include <gtest/gtest.h>

using namespace r08;

namespace {

struct SplitCase {
    const char* text;
    QStringList items;
};

class SplitDelimitedText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitDelimitedText, ReadsItemsAsTheSuiteDoes)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitDelimitedText(QString::fromUtf8(c.text)), c.items) << "text: [" << c.text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitDelimitedText,
    ::testing::Values(
        SplitCase{"", {}},
        SplitCase{"   ", {}},
        SplitCase{"12", {"12"}},
        SplitCase{"12,15", {"12", "15"}},
        // A blank after a comma is skipped; a blank inside a code splits it.
        SplitCase{"UE, CHN", {"UE", "CHN"}},
        SplitCase{"CH N", {"CH", "N"}},
        SplitCase{"12, a", {"12", "a"}},
        SplitCase{"  12 ,  15  ", {"12", "15"}},
        // Tabs and other control characters count as blanks.
        SplitCase{"\t12\n,\r15", {"12", "15"}},
        // Empty items: at the start, between commas, at the very end.
        SplitCase{",12", {"", "12"}},
        SplitCase{"12,,15", {"12", "", "15"}},
        SplitCase{"12,", {"12", ""}},
        SplitCase{"12, ", {"12"}},
        SplitCase{",", {"", ""}},
        // Quoted items keep their commas and blanks and lose the quotes.
        SplitCase{"\"A, B\",C", {"A, B", "C"}},
        SplitCase{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        SplitCase{"\"\",X", {"", "X"}},
        SplitCase{"\"open", {"open"}},
        SplitCase{"\"A\"B", {"A", "B"}},
        // A rendering reason splits at its blanks.
        SplitCase{"GRAX - TUBERCULOSE", {"GRAX", "-", "TUBERCULOSE"}},
        SplitCase{"AÇÃO,É", {"AÇÃO", "É"}}));

TEST(SplitDelimitedTextNul, StopsAtNul)
{
    const QString text = QStringLiteral("12,15") + QChar(u'\0') + QStringLiteral(",99");
    EXPECT_EQ(splitDelimitedText(text), (QStringList{"12", "15"}));
}

} // namespace

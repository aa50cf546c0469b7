#include "PageModel.h"
#include "PainterRenderer.h"
#include "TextMeasurer.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace r08 {
namespace {

const FontSpec kArial8{QStringLiteral("Arial"), 8.0, false, false, false};

struct WrapCase {
    const char* text;
    double width;
    WrapMode mode;
    std::vector<const char*> lines;
};

class LineBreakTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LineBreakTest, breaksAsAskedAndKeepsEveryCharacter)
{
    const WrapCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QStringList lines = TextMeasurer::instance().breakLines(kArial8, text, c.width, c.mode);
    QStringList expected;
    for (const char* line : c.lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(lines, expected);
    if (c.mode == WrapMode::None)
        return;
    for (const QString& line : lines)
        EXPECT_LE(TextMeasurer::instance().width(kArial8, line), c.width + 1e-9) << qPrintable(line);
}

INSTANTIATE_TEST_SUITE_P(
    Wrapping, LineBreakTest,
    ::testing::Values(
        // Without wrapping only the text's own line breaks count.
        WrapCase{"UE, CHI, RUS", 5.0, WrapMode::None, {"UE, CHI, RUS"}},
        WrapCase{"um\r\ndois", 50.0, WrapMode::None, {"um", "dois"}},
        // Words: breaks between words; blanks at the break are dropped.
        WrapCase{"UE, CHI, RUS, EUA", 14.0, WrapMode::Words, {"UE, CHI,", "RUS, EUA"}},
        WrapCase{"  recuo inicial", 100.0, WrapMode::Words, {"  recuo inicial"}},
        // Empty lines are kept, also at the end.
        WrapCase{"A1\n\nA3\n", 30.0, WrapMode::Words, {"A1", "", "A3", ""}},
        WrapCase{"", 30.0, WrapMode::Characters, {""}}));

struct FillCase {
    const char* text;
    double width;
    WrapMode mode;
};

class LineFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(LineFillTest, fillsEachLineToTheWidthAcrossWords)
{
    // A word wider than the box (words mode), or any text (characters
    // mode), is broken where the next character would not fit.
    const FillCase& c = GetParam();
    TextMeasurer& measurer = TextMeasurer::instance();
    const QString text = QString::fromUtf8(c.text);
    const QStringList lines = measurer.breakLines(kArial8, text, c.width, c.mode);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()), text);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_LE(measurer.width(kArial8, lines[i]), c.width + 1e-9) << qPrintable(lines[i]);
        if (i + 1 < lines.size()) {
            EXPECT_GT(measurer.width(kArial8, lines[i] + lines[i + 1].left(1)), c.width) << qPrintable(lines[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Filling, LineFillTest,
                         ::testing::Values(FillCase{"ABCDEFGHIJKLMNOP", 10.0, WrapMode::Words},
                                           FillCase{"CONTUSÃO MÚLTIPLA", 15.0, WrapMode::Characters},
                                           FillCase{"UE,CHI,RUS,EUA,HK,ARAB", 12.0, WrapMode::Characters}));

struct NarrowCase {
    const char* name;
    double width;
    WrapMode mode;
    std::vector<const char*> lines;
};

class NarrowBoxTest : public ::testing::TestWithParam<NarrowCase> {};

// A box narrower than one character (a negative width that a layout
// computed, none at all) must still end with every character printed, one
// a line, and never cut a letter from its accent or a surrogate pair in two.
TEST_P(NarrowBoxTest, givesOneCharacterALine)
{
    const NarrowCase& c = GetParam();
    const QString text = QStringLiteral("AB C\u0301\U0001F600");
    const QStringList lines = TextMeasurer::instance().breakLines(kArial8, text, c.width, c.mode);
    QStringList expected;
    for (const char* line : c.lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Narrow, NarrowBoxTest,
    ::testing::Values(NarrowCase{"negative_words", -5.0, WrapMode::Words, {"A", "B", "C\u0301", "\U0001F600"}},
                      NarrowCase{"negative_characters", -5.0, WrapMode::Characters,
                                 {"A", "B", " ", "C\u0301", "\U0001F600"}},
                      NarrowCase{"none_wide", 0.0, WrapMode::Words, {"A", "B", "C\u0301", "\U0001F600"}},
                      NarrowCase{"tenth_of_a_millimetre", 0.1, WrapMode::Characters,
                                 {"A", "B", " ", "C\u0301", "\U0001F600"}},
                      NarrowCase{"not_a_number", std::nan(""), WrapMode::Words,
                                 {"A", "B", "C\u0301", "\U0001F600"}}),
    [](const ::testing::TestParamInfo<NarrowCase>& info) { return std::string(info.param.name); });

// Width in millimetres of the ink of a text drawn by the page renderer at
// a given scale.
double inkWidthMm(const QString& text, double pixelsPerMm)
{
    PageModel model;
    Page& page = model.addPage(QSizeF(120, 20));
    TextItem item;
    item.box = QRectF(5, 5, 110, 5);
    item.text = text;
    item.font = model.fontIndex(kArial8);
    item.lineHeight = TextMeasurer::instance().lineHeight(kArial8);
    page.items.push_back(item);
    QImage image(int(120 * pixelsPerMm), int(20 * pixelsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterRenderer(model).drawPage(painter, page, pixelsPerMm);
    painter.end();
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return (last - first + 1) / pixelsPerMm;
}

TEST(TextMeasurerTest, screenAndPrinterScalesDrawTheMeasuredWidth)
{
    // Fonts sized in device pixels would round at 96 dpi (8 pt -> 11 px,
    // 3 % wide) and lines would break differently on screen and paper.
    const QString text = QStringLiteral("CHI, RUS, EUA, HK, ARAB, LIS, COTA HILTON, MÉXICO");
    const double measured = TextMeasurer::instance().width(kArial8, text);
    const double screen = inkWidthMm(text, 96 / 25.4);
    const double printer = inkWidthMm(text, 600 / 25.4);
    EXPECT_NEAR(printer, measured, 0.01 * measured + 0.3);
    EXPECT_NEAR(screen, measured, 0.01 * measured + 0.5);
    EXPECT_NEAR(screen, printer, 0.01 * measured + 0.5);
}

TEST(TextMeasurerTest, lineHeightFollowsThePointSize)
{
    // Arial's ascent plus descent is about 1.15 em.
    const double height8 = TextMeasurer::instance().lineHeight(kArial8);
    EXPECT_NEAR(height8, 8 * 25.4 / 72 * 1.15, 0.1);
    const FontSpec arial16{QStringLiteral("Arial"), 16.0};
    EXPECT_NEAR(TextMeasurer::instance().lineHeight(arial16), 2 * height8, 0.05);
}

} // namespace
} // namespace r08

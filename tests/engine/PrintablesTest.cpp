// What each printable puts on the page: field texts and their formats,
// calcs, system variables, boxes, lines, images, fonts and colours.
#include "EngineFixture.h"

#include "FormatSettings.h"

#include <QLocale>

namespace r08::test {
namespace {

// Sets the default locale to Brazilian Portuguese so that numbers and dates come out with a comma
// for decimals and a dot for thousands, as every expected text below assumes. TearDown puts the C
// locale back so later tests do not inherit it.
class PrintablesTest : public ReportFixture {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// One field-format case. The type is appended to "V:" to declare the single column's type ("t",
// "dt", "i", "d" or "s"), and the value fills the one record. Format and blankWhenZero go to the
// text, and expected is the only text it must print.
struct FieldCase {
    const char* type;
    QVariant value;
    const char* format;
    bool blankWhenZero;
    const char* expected;
};

class FieldTextTest : public PrintablesTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTextTest, printsTheValueByItsFormat)
{
    const FieldCase& c = GetParam();
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("V:") + c.type}, {{c.value}});
    report->setDataPipeline(rows.pipeline);
    TppDBText* text = dbText(band<TppDetailBand>(report, QStringLiteral("row"), 5), QStringLiteral("value"),
                             rows.pipeline, QStringLiteral("v"), 0, 0);  // names ignore case
    text->setDisplayFormat(QString::fromUtf8(c.format));
    text->setBlankWhenZero(c.blankWhenZero);
    // With one record the detail band prints once, so page 1 holds exactly one text named "value".
    EXPECT_EQ(textsOn(generate()->page(1), "value"), QStringList{QString::fromUtf8(c.expected)});
}

// Worked cases: -1500 with "#,0;-#,0" prints "-1.500", using the part after the semicolon for
// negatives. A null datetime prints nothing. Zero prints "0" unless blankWhenZero is set, and then
// prints nothing even with a format such as "#,0.00".
INSTANTIATE_TEST_SUITE_P(
    Formats, FieldTextTest,
    ::testing::Values(
        // Dates without a format take the module's short date format.
        FieldCase{"t", QDate(2024, 3, 9), "", false, "09/03/2024"},
        FieldCase{"dt", QDateTime(QDate(2024, 3, 9), QTime(17, 5, 30)), "dd/mm/yyyy hh:nn", false, "09/03/2024 17:05"},
        FieldCase{"dt", QVariant(), "dd/mm/yyyy hh:nn", false, ""},
        FieldCase{"i", 1234567, "#,0;-#,0", false, "1.234.567"},
        FieldCase{"i", -1500, "#,0;-#,0", false, "-1.500"},
        FieldCase{"i", 0, "", true, ""},
        FieldCase{"i", 0, "", false, "0"},
        FieldCase{"d", 2.5, "", false, "2,5"},
        FieldCase{"d", 0.0, "#,0.00", true, ""},
        FieldCase{"s", QStringLiteral("Câmara nº 3"), "", false, "Câmara nº 3"}));

TEST_F(PrintablesTest, textKeepsItsBoxAlignmentFontAndColour)
{
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 5);
    TppLabel* right = label(row, QStringLiteral("right"), QStringLiteral("Total:"), 20, 1, 30, 5);
    right->setAlignment(taRightJustified);
    right->font().setBold(true);
    right->font().setSize(11);
    right->font().setColor(ppColor::clRed);
    TppLabel* centred = label(row, QStringLiteral("centred"), QStringLiteral("meio"), 60, 1, 20, 4);
    centred->setAlignment(taCentered);
    TppLabel* wide = label(row, QStringLiteral("clipped"), QStringLiteral("texto longo demais para a caixa"), 90, 1, 10, 4);
    (void)wide;

    const auto pages = generate();
    const Page& page = pages->page(1);
    const auto r = findText(page, "right");
    // Page positions are the design bounds shifted by (10, 10), as every expected rect in this
    // file shows. The label designed at (20, 1) lands at (30, 11) with its size unchanged.
    EXPECT_EQ(r->box, QRectF(30, 11, 30, 5));
    EXPECT_EQ(r->align, TextAlign::Right);
    EXPECT_EQ(r->color, QColor(Qt::red).rgba());
    const FontSpec& font = pages->font(r->font);
    EXPECT_EQ(font.family, "Arial");
    EXPECT_TRUE(font.bold);
    EXPECT_DOUBLE_EQ(font.size, 11);
    // "Total:" fits in 30 wide and is not clipped. The long text in a 10-wide box is marked clip
    // instead of being widened.
    EXPECT_FALSE(r->clip);
    const auto c = findText(page, "centred");
    EXPECT_EQ(c->align, TextAlign::Center);
    EXPECT_FALSE(pages->font(c->font).bold);  // bold of one text stays with it
    EXPECT_TRUE(findText(page, "clipped")->clip);
}

TEST_F(PrintablesTest, autoSizedTextTakesItsWidthFromTheFixedEdge)
{
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 5);
    TppLabel* right = label(row, QStringLiteral("right"), QStringLiteral("Página 10 de 12"), 150, 0, 10, 4);
    right->setAutoSize(true);
    right->setAlignment(taRightJustified);
    const auto t = findText(generate()->page(1), "right");
    // A right-justified auto-sized text keeps its right edge fixed at left + width = 150 + 10 =
    // 160, or 170 on the page, and grows leftward past its designed 10 to fit "Página 10 de 12".
    EXPECT_NEAR(t->box.right(), 10 + 160, kTolerance);
    EXPECT_GT(t->box.width(), 15);
    EXPECT_FALSE(t->clip);
}

TEST_F(PrintablesTest, calcsSumAndCountOverTheReportOrPerGroup)
{
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("LOT:i"), QStringLiteral("QTY:d")},
                                     {{1, 10.0}, {1, 5.5}, {2, 1.0}, {2, QVariant()}, {2, 3.0}});
    report->setDataPipeline(rows.pipeline);
    band<TppDetailBand>(report, QStringLiteral("row"), 5);
    TppGroup* g = group(report, QStringLiteral("lot"), QStringLiteral("LOT"), 0, 5);
    // Each calc is placed at x = name length × 10, so "lotSum" and "allSum" sit at 60 and the
    // "Count" calcs at 80. Every calc shares the "#,0.0" format, which is why counts print as
    // "2,0".
    auto addCalc = [&](TppContainer* parent, const QString& name, TppDBCalcType type, TppGroup* reset) {
        auto* calc = new TppDBCalc(parent);
        calc->setObjectName(name);
        calc->setBounds(name.size() * 10.0, 0, 20, 4);
        calc->setDataPipeline(rows.pipeline);
        calc->setDataField(QStringLiteral("QTY"));
        calc->setDBCalcType(type);
        // With the group as reset the total restarts for each LOT. With nullptr it runs over the
        // whole report.
        calc->setResetGroup(reset);
        calc->setDisplayFormat(QStringLiteral("#,0.0"));
    };
    addCalc(g->footerBand(), QStringLiteral("lotSum"), dcSum, g);
    addCalc(g->footerBand(), QStringLiteral("lotCount"), dcCount, g);
    auto* summary = band<TppSummaryBand>(report, QStringLiteral("summary"), 5);
    addCalc(summary, QStringLiteral("allSum"), dcSum, nullptr);
    addCalc(summary, QStringLiteral("allCount"), dcCount, nullptr);

    const Page& page = generate()->page(1);
    // Lot 1 sums 10.0 + 5.5 = 15.5, and lot 2 sums 1.0 + 3.0 = 4.0 with its null skipped. The
    // report totals are 19.5 over 4 counted values.
    EXPECT_EQ(textsOn(page, "lotSum"), (QStringList{"15,5", "4,0"}));
    EXPECT_EQ(textsOn(page, "lotCount"), (QStringList{"2,0", "2,0"}));  // the empty value is not counted
    EXPECT_EQ(textsOn(page, "allSum"), QStringList{"19,5"});
    EXPECT_EQ(textsOn(page, "allCount"), QStringList{"4,0"});
}

TEST_F(PrintablesTest, systemVariablesPrintTheGenerationsTimeAndPages)
{
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("N:i")}, {{1}, {2}});
    report->setDataPipeline(rows.pipeline);
    // The footer band has height 0 yet still prints its variables on each page.
    band<TppDetailBand>(report, QStringLiteral("row"), 80);  // one page per row
    auto* footer = band<TppFooterBand>(report, QStringLiteral("footer"), 0);
    auto variable = [&](const QString& name, TppVarType type, double left) {
        auto* v = new TppSystemVariable(footer);
        v->setObjectName(name);
        v->setBounds(left, 0, 40, 4);
        v->setVarType(type);
        return v;
    };
    variable(QStringLiteral("when"), vtPrintDateTime, 0);
    variable(QStringLiteral("pageNo"), vtPageNo, 50);
    variable(QStringLiteral("pageCount"), vtPageCount, 60);
    variable(QStringLiteral("pageDesc"), vtPageNoDesc, 70);
    variable(QStringLiteral("date"), vtPrintDateTime, 120)->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));

    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 2);
    // Every page shows the same run time from printDateTime(), not the moment its own page was
    // filled. The module's default date-time format writes the month as "mm" and the minutes as
    // "nn".
    const QString when = formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), pages->printDateTime());
    for (int n = 1; n <= 2; ++n) {
        const Page& page = pages->page(n);
        EXPECT_EQ(textsOn(page, "when"), QStringList{when});
        EXPECT_EQ(textsOn(page, "pageNo"), QStringList{QString::number(n)});
        // The page count is 2 on page 1 too, so it is known before the first page is finished.
        EXPECT_EQ(textsOn(page, "pageCount"), QStringList{"2"});
        EXPECT_EQ(textsOn(page, "pageDesc"), QStringList{QStringLiteral("Página %1 de 2").arg(n)});
        // The module's "dd/mm/yyyy" shows the month where Qt's pattern needs "MM".
        EXPECT_EQ(textsOn(page, "date"), QStringList{pages->printDateTime().toString(QStringLiteral("dd/MM/yyyy"))});
    }
}

TEST_F(PrintablesTest, boxesLinesAndImagesTakeTheirGeometry)
{
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 20);
    TppShape* tag = box(row, QStringLiteral("tag"), 5, 2, 8.7, 6.6);
    tag->brush().setColor(ppColor::clSilver);
    tag->pen().setStyle(psClear);
    TppShape* frame = box(row, QStringLiteral("frame"), 20, 2, 30, 10);
    frame->brush().setStyle(bsClear);
    auto* rule = new TppLine(row);
    rule->setObjectName(QStringLiteral("rule"));
    rule->setBounds(0, 15, 100, 1);
    rule->setWeight(0.75);
    auto* logo = new TppImage(row);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setBounds(60, 0, 40.7, 15.3);
    logo->setStretch(true);
    logo->setCenter(true);
    auto* noPicture = new TppImage(row);
    noPicture->setObjectName(QStringLiteral("noPicture"));
    noPicture->setBounds(110, 0, 10, 10);
    QImage picture(100, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    logo->setPicture(picture);

    const Page& page = generate()->page(1);
    const auto t = findBox(page, "tag");
    // clSilver is expected as RGB (192, 192, 192). A psClear pen leaves the box with no outline,
    // and a bsClear brush on the frame leaves it unfilled but still outlined.
    EXPECT_EQ(t->rect, QRectF(15, 12, 8.7, 6.6));
    EXPECT_FALSE(t->hasPen);
    EXPECT_EQ(t->brushColor, QColor(192, 192, 192).rgba());
    const auto f = findBox(page, "frame");
    EXPECT_TRUE(f->hasPen);
    EXPECT_FALSE(f->hasBrush);
    const auto l = findLine(page, "rule");
    // A line is drawn horizontally along the top of its bounds: (0, 15) with width 100 becomes
    // (10, 25) to (110, 25), and the height of 1 plays no part.
    EXPECT_EQ(l->from, QPointF(10, 25));
    EXPECT_EQ(l->to, QPointF(110, 25));
    // The weight is given in points and stored in millimetres: 0.75 × 25.4 / 72 ≈ 0.2646.
    EXPECT_NEAR(l->weight, 0.75 * 25.4 / 72, 1e-9);
    // Stretched to the whole frame: the picture's proportions are not kept.
    const auto image = findImage(page, "logo");
    ASSERT_TRUE(image);
    // Although center is set, the 100×20 picture fills the whole 40.7×15.3 frame.
    EXPECT_EQ(image->rect, QRectF(70, 10, 40.7, 15.3));
    // An image with no picture set draws no image entry at all.
    EXPECT_FALSE(findImage(page, "noPicture"));
}

TEST_F(PrintablesTest, missingFieldIsAnErrorNamingIt)
{
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("N:i")}, {{1}});
    report->setDataPipeline(rows.pipeline);
    dbText(band<TppDetailBand>(report, QStringLiteral("row"), 5), QStringLiteral("value"), rows.pipeline,
           QStringLiteral("NAO_EXISTE"), 0, 0);
    // Generation must throw; reaching FAIL means the unknown field went unnoticed. The message
    // must name the field so a designer can find it.
    try {
        generate();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << qPrintable(e.message());
    }
}

// A text keeps its field from record to record; a dataset opened again with
// its fields in another order must be read by name again.
TEST_F(PrintablesTest, aDatasetOpenedAgainWithOtherFieldsIsReadByNameAgain)
{
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("A:s"), QStringLiteral("V:s")},
                                     {{QStringLiteral("a"), QStringLiteral("first")}});
    report->setDataPipeline(rows.pipeline);
    dbText(band<TppDetailBand>(report, QStringLiteral("row"), 5), QStringLiteral("value"), rows.pipeline,
           QStringLiteral("V"), 0, 0);
    EXPECT_EQ(textsOn(generate()->page(1), "value"), QStringList{"first"});

    // The dataset is rebuilt with V first and A second. A text that kept its old column index
    // would print "a" instead of "second".
    rows.dataSet->close();
    rows.dataSet->createDataSet({{QStringLiteral("V"), DataType::String}, {QStringLiteral("A"), DataType::String}});
    rows.dataSet->appendRecord({QStringLiteral("second"), QStringLiteral("a")});
    EXPECT_EQ(textsOn(generate()->page(1), "value"), QStringList{"second"});
}

TEST_F(PrintablesTest, fieldOfAClosedDatasetPrintsNothing)
{
    const sample::Table rows = table(QStringLiteral("t"), {QStringLiteral("N:i")}, {{1}});
    const sample::Table closed = table(QStringLiteral("c"), {QStringLiteral("V:s")}, {{QStringLiteral("x")}});
    closed.dataSet->close();
    report->setDataPipeline(rows.pipeline);
    dbText(band<TppDetailBand>(report, QStringLiteral("row"), 5), QStringLiteral("value"), closed.pipeline,
           QStringLiteral("V"), 0, 0);
    // The row still prints its text, once for the driving dataset's one record, but a field of a
    // closed dataset yields an empty string rather than an error.
    EXPECT_EQ(textsOn(generate()->page(1), "value"), QStringList{""});
}

} // namespace
} // namespace r08::test

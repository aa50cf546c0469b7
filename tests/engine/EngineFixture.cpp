/*
 * Implements the ReportFixture helpers and the free page queries the tests share. The constructor
 * builds a report owned by the fixture's QObject on a 200 x 100 mm custom page with 10 mm margins.
 * Each builder creates one printable under its parent, names it, and sets its bounds and, for
 * texts, an 8 point font, then returns it for further setup. table turns "NAME:type" specs into
 * field definitions and loads the given records into a sample table. textsOn, topsOn and
 * expectAbove read a Page produced by a generation, using two visitors over the Primitive variant.
 */
#include "EngineFixture.h"

namespace r08::test {

namespace {

// Any unknown code falls back to String, including "s" and an empty code from a spec with no
// colon.
DataType typeOf(const QString& code)
{
    if (code == u"i")
        return DataType::Int32;
    if (code == u"d")
        return DataType::Double;
    if (code == u"t")
        return DataType::Date;
    if (code == u"dt")
        return DataType::DateTime;
    return DataType::String;
}

// For a line the larger y of its two ends is taken, since a line may be drawn upward. Every
// alternative other than text and line is read through its rect.
double bottomOf(const Primitive& item)
{
    return std::visit(
        [](const auto& p) -> double {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, TextItem>)
                return p.box.bottom();
            else if constexpr (std::is_same_v<T, LineItem>)
                return std::max(p.from.y(), p.to.y());
            else
                return p.rect.bottom();
        },
        item);
}

// Every alternative of Primitive needs a source member for this visitor to compile.
QString sourceOf(const Primitive& item)
{
    return std::visit([](const auto& p) { return p.source; }, item);
}

} // namespace

// The report's Qt parent is owner, so it is deleted along with the fixture.
ReportFixture::ReportFixture()
    : report(new TppReport(&owner))
{
    report->setObjectName(QStringLiteral("ppTest"));
    report->printerSetup().setPaperName(QStringLiteral("Custom"));
    report->printerSetup().setPaperSize(200, 100);
    report->printerSetup().setMargins(10);
}

sample::Table ReportFixture::table(const QString& name, const QStringList& fields, const std::vector<Record>& rows)
{
    RowSet rowSet;
    // section(':', 0, 0) is the name and section(':', 1, 1) the type code. "KEY:s" gives KEY as
    // String, and "LOTE:i" gives LOTE as Int32.
    for (const QString& f : fields)
        rowSet.fieldDefs.push_back(FieldDef{f.section(u':', 0, 0), typeOf(f.section(u':', 1, 1))});
    rowSet.records = rows;
    // The table is built from the field definitions first; the records are loaded into its dataset
    // afterwards.
    sample::Table t = sample::makeTable(&owner, name, rowSet.fieldDefs);
    t.dataSet->loadRows(rowSet);
    return t;
}

TppLabel* ReportFixture::label(TppContainer* parent, const QString& name, const QString& caption, double left,
                               double top, double width, double height)
{
    auto* l = new TppLabel(parent);
    l->setObjectName(name);
    l->setCaption(caption);
    l->setBounds(left, top, width, height);
    l->font().setSize(8);
    return l;
}

TppDBText* ReportFixture::dbText(TppContainer* parent, const QString& name, TppBDEPipeline* pipeline,
                                 const QString& field, double left, double top, double width, double height)
{
    auto* t = new TppDBText(parent);
    t->setObjectName(name);
    t->setDataPipeline(pipeline);
    t->setDataField(field);
    t->setBounds(left, top, width, height);
    t->font().setSize(8);
    return t;
}

TppShape* ReportFixture::box(TppContainer* parent, const QString& name, double left, double top, double width,
                             double height)
{
    auto* s = new TppShape(parent);
    s->setObjectName(name);
    s->setBounds(left, top, width, height);
    return s;
}

TppGroup* ReportFixture::group(TppCustomReport* r, const QString& name, const QString& breakField,
                               double headerHeight, double footerHeight)
{
    auto* g = new TppGroup(r);
    g->setObjectName(name);
    g->setBreakName(breakField);
    g->headerBand()->setObjectName(name + QStringLiteral("Header"));
    g->headerBand()->setHeight(headerHeight);
    g->footerBand()->setObjectName(name + QStringLiteral("Footer"));
    g->footerBand()->setHeight(footerHeight);
    return g;
}

TppSubReport* ReportFixture::subReport(TppContainer* parent, const QString& name, double left, double top,
                                       double width, double height, TppBDEPipeline* pipeline)
{
    auto* s = new TppSubReport(parent);
    s->setObjectName(name);
    s->setBounds(left, top, width, height);
    s->childReport()->setObjectName(name + QStringLiteral("Child"));
    s->childReport()->setDataPipeline(pipeline);
    return s;
}

TppRegion* addHiddenRegion(TppContainer* parent)
{
    auto* region = new TppRegion(parent);
    region->setObjectName(QStringLiteral("ppRegiaoOculta"));
    region->setBounds(75.8, 0.0, 60.6, 8.2);
    region->setVisible(false);
    auto* label = new TppLabel(region);
    label->setObjectName(kHiddenText);
    label->setCaption(kHiddenCaption);
    label->setBounds(94.4, 4.4, 30.0, 3.0);
    label->font().setSize(7);
    return region;
}

QStringList textsOn(const Page& page, const QString& source)
{
    QStringList out;
    for (const auto& t : textsOf(page, source))
        out.append(t->text);
    return out;
}

std::vector<double> topsOn(const Page& page, const QString& source)
{
    std::vector<double> out;
    for (const auto& t : textsOf(page, source))
        out.push_back(t->box.top());
    return out;
}

void expectAbove(const Page& page, double limit, const QStringList& footerSources)
{
    for (const Primitive& item : page.items) {
        if (footerSources.contains(sourceOf(item)))
            continue;
        // The 1e-6 allowance lets an item ending exactly at the limit pass despite floating-point
        // rounding. The failure message names the page, the source and the bottom it reached.
        EXPECT_LE(bottomOf(item), limit + 1e-6)
            << "page " << page.number << ": " << qPrintable(sourceOf(item)) << " reaches " << bottomOf(item);
    }
}

} // namespace r08::test

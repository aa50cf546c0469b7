/*
 * Builds the chamber-mapping report's whole layout in code: one report on landscape A4, fed by
 * seven pipelines over the data sources passed in. The layout has a page header, a page-breaking
 * section per chamber, and a detail band that prints the chamber's sides in two columns grouped by
 * lot. It ends with a page footer and a summary band holding the summary table, three legends and
 * two signature lines. The constructor runs the build steps one after another, and the helpers in
 * the anonymous namespace create each object with its name, bounds and Arial style. Some objects
 * are kept as members, so that setFilterCaptions, setCountCaption and markRenderingRow can change
 * their captions and colours after building.
 */
#include "ReportLayout.h"

#include "TppChildReport.h"
#include "TppDBCalc.h"
#include "TppDBMemo.h"
#include "TppDBText.h"
#include "TppGroup.h"
#include "TppImage.h"
#include "TppLabel.h"
#include "TppLine.h"
#include "TppRegion.h"
#include "TppReport.h"
#include "TppShape.h"
#include "TppSubReport.h"
#include "TppSystemVariable.h"

namespace r08 {

namespace {

// Font size, weight and alignment of a text object; every text is Arial.
struct TextStyle {
    // Passed to the font's setSize; bold and alignment default to regular and left-justified, so
    // k7{7} is plain left-aligned text of size 7.
    double size;
    bool bold = false;
    TppTextAlignment alignment = taLeftJustified;
};

// Named styles shared by the builders below; one-off styles (the size 14 report title, the size 11
// "R08" tab, the size 9 legend titles) are written inline where they are used.
constexpr TextStyle k7{7};
constexpr TextStyle k7Right{7, false, taRightJustified};
constexpr TextStyle k7Centre{7, false, taCentered};
constexpr TextStyle k7BoldCentre{7, true, taCentered};
constexpr TextStyle k8{8};
constexpr TextStyle k8Right{8, false, taRightJustified};
constexpr TextStyle k8Bold{8, true};
constexpr TextStyle k8BoldRight{8, true, taRightJustified};
constexpr TextStyle k8BoldCentre{8, true, taCentered};
constexpr TextStyle k8Centre{8, false, taCentered};

// The summary table: its title band and the height of a row that no memo
// makes taller.
constexpr double kSummaryTitleHeight = 8.5;
// The summary row's detail band, its "Conforme Para" region and its vertical lines all take this
// one value, so that they start the same height; changing it in one place only would leave the
// region or the lines out of step with the row.
constexpr double kSummaryRowHeight = 4.5;

// Labels take the width of their caption unless the design fixes their size.
enum class Size { Auto, Fixed };

// Every object of the layout is made here: the parent is handed to the constructor, and the bounds
// are left, top, width, height in the layout's units.
template <class T>
T* make(TppContainer* parent, const char* name, double left, double top, double width, double height)
{
    auto* object = new T(parent);
    object->setObjectName(QLatin1String(name));
    object->setBounds(left, top, width, height);
    return object;
}

// The font is changed through the reference font() returns, so the object's own font is set, not a
// copy.
void style(TppCustomText* text, const TextStyle& s)
{
    text->font().setName(QStringLiteral("Arial"));
    text->font().setSize(s.size);
    text->font().setBold(s.bold);
    text->setAlignment(s.alignment);
}

// Size::Auto lets the caption decide the width; Size::Fixed keeps the given width, which
// right-aligned captions need so that their right edge stays put.
TppLabel* label(TppContainer* parent, const char* name, const QString& caption, double left, double top,
                double width, double height, const TextStyle& s, Size size = Size::Auto)
{
    auto* l = make<TppLabel>(parent, name, left, top, width, height);
    l->setCaption(caption);
    style(l, s);
    l->setAutoSize(size == Size::Auto);
    return l;
}

// The default type is a plain data text; TppDBMemo and TppDBCalc go through the same template, so
// every data-bound object gets its pipeline, field name and style the same way.
template <class T = TppDBText>
T* field(TppContainer* parent, const char* name, TppBDEPipeline* pipeline, const char* dataField, double left,
         double top, double width, double height, const TextStyle& s)
{
    auto* t = make<T>(parent, name, left, top, width, height);
    t->setDataPipeline(pipeline);
    t->setDataField(QLatin1String(dataField));
    style(t, s);
    return t;
}

// The calculation kind (count or sum here) is set after the shared field setup, on the same data
// field.
TppDBCalc* calc(TppContainer* parent, const char* name, TppBDEPipeline* pipeline, const char* dataField,
                TppDBCalcType type, double left, double top, double width, double height, const TextStyle& s)
{
    auto* c = field<TppDBCalc>(parent, name, pipeline, dataField, left, top, width, height, s);
    c->setDBCalcType(type);
    return c;
}

// A box: black pen, white fill unless told otherwise.
TppShape* box(TppContainer* parent, const char* name, double left, double right, double top, double height,
              const QColor& fill = ppColor::clWhite)
{
    // Unlike filledBox, box takes a left and a right edge, and the width is their difference:
    // box(..., 0.0, 284.3, ...) is 284.3 wide. The pen is left as the shape was created.
    auto* s = make<TppShape>(parent, name, left, top, right - left, height);
    s->brush().setColor(fill);
    return s;
}

// Takes a width and clears the pen, so the shape is a bare fill with no outline; used for the
// silver and black bars.
TppShape* filledBox(TppContainer* parent, const char* name, double left, double top, double width, double height,
                    const QColor& fill)
{
    auto* s = make<TppShape>(parent, name, left, top, width, height);
    s->brush().setColor(fill);
    s->pen().setStyle(psClear);
    return s;
}

// A container that draws nothing of its own.
TppRegion* region(TppContainer* parent, const char* name, double left, double top, double width, double height)
{
    // Brush and pen cleared, so only the region's children show; the region groups them so they
    // can be handled as one.
    auto* r = make<TppRegion>(parent, name, left, top, width, height);
    r->brush().setStyle(bsClear);
    r->pen().setStyle(psClear);
    return r;
}

TppLine* horizontalLine(TppContainer* parent, const char* name, double left, double top, double length)
{
    // A fixed thickness of 0.3 drawn along the frame's top edge.
    auto* l = make<TppLine>(parent, name, left, top, length, 0.3);
    l->setPosition(lpTop);
    return l;
}

// A vertical line at x that takes the full height of the row it stands in.
TppLine* rowLine(TppContainer* parent, const char* name, double x, double height, bool reprintOnOverflow)
{
    // Placed at the top of its row and 0.3 wide; setParentHeight makes it follow the row when a
    // memo or wrapped text makes the row taller.
    auto* l = make<TppLine>(parent, name, x, 0.0, 0.3, height);
    l->setPosition(lpLeft);
    l->setParentHeight(true);
    l->setReprintOnOverFlow(reprintOnOverflow);
    return l;
}

TppBDEPipeline* pipeline(QObject* owner, const char* name, TDataSource* source)
{
    // The pipeline belongs to owner and reads the given data source; its object name is what the
    // layout's fields are bound through.
    auto* p = new TppBDEPipeline(owner);
    p->setObjectName(QLatin1String(name));
    p->setDataSource(source);
    return p;
}

template <class Band>
Band* band(TppCustomReport* report, const char* name, double height, TppPrintHeight printHeight = phStatic)
{
    // Defaults to a static height; the builders pass phDynamic where a subreport, memo or wrapped
    // text can make the band taller.
    auto* b = new Band(report);
    b->setObjectName(QLatin1String(name));
    b->setHeight(height);
    b->setPrintHeight(printHeight);
    return b;
}

TppChildReport& childOf(TppSubReport* sub, const char* name, TppBDEPipeline* pipeline)
{
    // The child report comes with the subreport; it is renamed and bound to its pipeline and
    // returned by reference for further setup.
    TppChildReport& child = *sub->childReport();
    child.setObjectName(QLatin1String(name));
    child.setDataPipeline(pipeline);
    return child;
}

void landscapeA4(TppPrinterSetup& setup)
{
    // The margin of 6.35 leaves 297 - 2 × 6.35 = 284.3 of printable width, which is why full-width
    // objects below are 284.3 wide.
    setup.setPaperName(QStringLiteral("A4"));
    setup.setOrientation(poLandscape);
    setup.setMargins(6.35);
}

} // namespace

// The pipelines are built in the initialiser list, so they exist before the body runs; every build
// step binds fields to them.
ReportLayout::ReportLayout(const ReportSources& sources, QObject* parent)
    : QObject(parent)
    , ppRel(new TppReport(this))
    , ppBDEPipeline1(pipeline(this, "ppBDEPipeline1", sources.relatorio))
    , ppBDEPipeline2(pipeline(this, "ppBDEPipeline2", sources.classificado))
    , ppBDEPipeline3(pipeline(this, "ppBDEPipeline3", sources.legenda))
    , ppBDEPipeline4(pipeline(this, "ppBDEPipeline4", sources.resumo))
    , ppBDEPipeline5(pipeline(this, "ppBDEPipeline5", sources.lotes))
    , ppBDEPipeline6(pipeline(this, "ppBDEPipeline6", sources.legendaAnomalias))
    , ppResumoConformePara(pipeline(this, "ppResumoConformePara", sources.conformePara))
{
    buildPageSetup();
    buildPageHeader();
    buildChamberHeader();
    buildChamberDetail();
    buildPageFooter();
    buildSummary();
}

void ReportLayout::setFilterCaptions(const QString& destinos, const QString& lotes)
{
    // Replaces the "<Todas>" captions the page header is built with.
    pplblProcedencia->setCaption(destinos);
    pplblLote->setCaption(lotes);
}

void ReportLayout::setCountCaption(bool perSide)
{
    // The header is built with the per-side caption; false switches it to whole carcasses.
    ppLabel18->setCaption(perSide ? QStringLiteral("Total de Meias Carcaças na Câmara:")
                                  : QStringLiteral("Total de Carcaças na Câmara:"));
}

void ReportLayout::markRenderingRow(bool rendering)
{
    // Shows the side row's "Conforme Para" cell as white text on red when true, and back to black
    // text on white when false; the shape and text are the ones buildCarcassRow kept as members.
    ppShape45->brush().setColor(rendering ? ppColor::clRed : ppColor::clWhite);
    ppDBText4->font().setColor(rendering ? ppColor::clWhite : ppColor::clBlack);
}

void ReportLayout::buildPageSetup()
{
    ppRel->setObjectName(QStringLiteral("ppRel"));
    ppRel->setDocumentName(QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
    // Output goes to the screen device unless the device type is changed before printing.
    ppRel->setDeviceType(TppReport::dtScreen);
    // The main pipeline drives the report: the detail band and the chamber group run once per row
    // of ppBDEPipeline1.
    ppRel->setDataPipeline(ppBDEPipeline1);
    landscapeA4(ppRel->printerSetup());
}

void ReportLayout::buildPageHeader()
{
    // Dynamic height so the header can grow past 42.3 when a filter caption needs more room.
    ppHeaderBand2 = band<TppHeaderBand>(ppRel, "ppHeaderBand2", 42.3, phDynamic);
    TppHeaderBand* b = ppHeaderBand2;
    // Stretched to fill its frame without keeping the aspect ratio; no picture is assigned here.
    ppImage2 = make<TppImage>(b, "ppImage2", 0.5, 0.0, 40.7, 15.3);
    ppImage2->setStretch(true);
    ppImage2->setCenter(true);
    ppImage2->setMaintainAspectRatio(false);
    label(b, "ppLabel11", QStringLiteral("Mapeamento de Câmaras de Resfriamento"), 179.9, 8.7, 104.5, 5.8,
          {14, true});
    // The frame runs from 15.6 down 26.7, ending at 42.3, the band's own height.
    box(b, "ppShape9", 0.0, 284.3, 15.6, 26.7);
    label(b, "ppLabel13", QStringLiteral("Linha Produção:"), 2.4, 17.2, 24.3, 3.4, k8BoldRight);
    field(b, "ppDBText5", ppBDEPipeline1, "DESCRICAO_LINHA", 27.5, 17.2, 108.5, 3.2, k8);
    label(b, "ppLabel14", QStringLiteral("Data do Abate:"), 3.4, 20.9, 23.3, 3.4, k8BoldRight);
    field(b, "ppDBText8", ppBDEPipeline1, "DATA_ABATE", 27.5, 20.9, 42.1, 3.2, k8);
    // The right-aligned captions all end at 26.7 (2.4 + 24.3, 3.4 + 23.3, 5.8 + 20.9, 14.0 +
    // 12.7), and every value starts at 27.5 beside them.
    label(b, "ppLabel4", QStringLiteral("Habilitação:"), 5.8, 24.6, 20.9, 3.4, k8BoldRight, Size::Fixed);
    // Kept as a member so setFilterCaptions can replace "<Todas>" with the run's filter.
    pplblProcedencia = label(b, "pplblProcedencia", QStringLiteral("<Todas>"), 27.5, 24.6, 49.2, 3.2, k8);
    label(b, "ppLabel6", QStringLiteral("Lote:"), 5.8, 28.3, 20.9, 3.4, k8BoldRight, Size::Fixed);
    pplblLote = label(b, "pplblLote", QStringLiteral("<Todas>"), 27.5, 28.3, 158.8, 3.2, k8);
    label(b, "ppLabel3", QStringLiteral("Câmara:"), 14.0, 32.0, 12.7, 3.4, k8BoldRight, Size::Fixed);
    field(b, "pplblCamara", ppBDEPipeline1, "DESCRICAOFILTROCAMARA", 27.5, 32.0, 159.0, 3.2, k8);
    field(b, "ppDBText18", ppBDEPipeline1, "SIF", 166.4, 38.1, 106.9, 3.2, k8Right);
    // The silver tab runs from 275.4 to 284.1, just inside the printable width of 284.3.
    filledBox(b, "ppShape10", 275.4, 35.5, 8.7, 6.6, ppColor::clSilver);
    label(b, "ppLabel22", QStringLiteral("R08"), 276.0, 36.5, 7.1, 4.7, {11, true, taRightJustified});
}

void ReportLayout::buildChamberHeader()
{
    ppGroup2 = new TppGroup(ppRel);
    ppGroup2->setObjectName(QStringLiteral("ppGroup2"));
    // A section per chamber: chambers are sorted by number, but only their
    // identifier tells apart two chambers that carry the same number.
    ppGroup2->setBreakName(QStringLiteral("ID_CAMARA"));
    // The group breaks on the main pipeline, so a new section starts whenever ID_CAMARA changes
    // between main rows.
    ppGroup2->setDataPipeline(ppBDEPipeline1);
    // Each chamber begins on a new page, and its header prints again on every page the chamber
    // continues onto.
    ppGroup2->setNewPage(true);
    ppGroup2->setReprintOnSubsequentPage(true);
    ppGroup2->footerBand()->setObjectName(QStringLiteral("ppGroupFooterBand2"));
    // No group footer: it is zero high and hidden, so nothing prints between chambers but the page
    // break.
    ppGroup2->footerBand()->setHeight(0);
    ppGroup2->footerBand()->setVisible(false);

    ppGroupHeaderBand2 = ppGroup2->headerBand();
    TppGroupHeaderBand* b = ppGroupHeaderBand2;
    b->setObjectName(QStringLiteral("ppGroupHeaderBand2"));
    b->setHeight(17.5);
    b->setPrintHeight(phDynamic);
    // A clear outline that takes the header's full height, so it frames the header even when the
    // lot list makes it taller.
    auto* frame = box(b, "ppShape14", 0.0, 284.4, 0.0, 17.5);
    frame->brush().setStyle(bsClear);
    frame->setParentHeight(true);
    // The silver bar (0.3 to 249.8) and the black bar (249.0 to 284.5) meet, so the maturation
    // text sits white on black at the right end.
    filledBox(b, "ppShape11", 0.3, 0.0, 249.5, 5.6, ppColor::clSilver);
    filledBox(b, "ppShape15", 249.0, 0.0, 35.5, 5.6, ppColor::clBlack);
    label(b, "ppLabel24", QStringLiteral("Câmara:"), 3.4, 1.1, 11.4, 3.4, k8BoldRight);
    field(b, "ppDBText20", ppBDEPipeline1, "CAMARA", 15.6, 1.1, 88.1, 3.4, k8Bold);
    field(b, "ppDBText19", ppBDEPipeline1, "DESC_MATURACAO", 250.3, 1.1, 32.3, 3.4, k8BoldCentre)
        ->font()
        .setColor(ppColor::clWhite);
    label(b, "ppLabel26", QStringLiteral("Data Fechamento:"), 2.1, 6.3, 26.2, 3.4, k8BoldRight);
    field(b, "ppDBText22", ppBDEPipeline1, "DATA_FECHAMENTO_CAMARA", 29.9, 6.3, 74.3, 3.4, k8Bold)
        ->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    ppLabel18 = label(b, "ppLabel18", QStringLiteral("Total de Meias Carcaças na Câmara:"), 111.9, 6.3, 52.1, 3.7,
                      k8Bold);
    // The chamber total comes from the sides pipeline, not the main one, and prints nothing when
    // it is zero.
    field(b, "ppDBText17", ppBDEPipeline2, "TOTAL_CAMARA", 161.1, 6.3, 14.3, 3.4, k8Right)
        ->setBlankWhenZero(true);
    label(b, "ppLabel19", QStringLiteral("Identificação dos Lotes:"), 111.9, 10.3, 33.9, 3.4, k8Bold);
    buildLotList(b);
}

// The chamber's lot numbers, 8 across, row after row.
void ReportLayout::buildLotList(TppGroupHeaderBand* band)
{
    // The subreport is only 4.0 high; the band's dynamic height lets it grow as the lot rows add
    // up.
    auto* sub = make<TppSubReport>(band, "ppSubReport1", 146.3, 10.1, 48.7, 4.0);
    TppChildReport& child = childOf(sub, "ppChildReport1", ppBDEPipeline5);
    TppPrinterSetup& setup = child.printerSetup();
    setup.setPaperName(QStringLiteral("Custom"));
    // The paper is 47.9 wide with margins of 3.81 on both sides, leaving 40.28; eight columns of
    // 5.033 fill 40.264 of it, and the column positions step by about 5.032 from 3.810.
    setup.setPaperSize(47.9, 210.0);
    setup.setMarginLeft(3.81);
    setup.setMarginRight(3.81);
    child.setColumns(8);
    child.setColumnWidth(5.033);
    child.setColumnPositions({3.810, 8.842, 13.874, 18.905, 23.937, 28.969, 34.001, 39.032});
    // Lots fill a row of eight left to right before the next row starts.
    child.setColumnTraversal(ctLeftToRight);
    // Qualified because the parameter named band hides the band helper template inside this
    // method.
    auto* detail = r08::band<TppDetailBand>(&child, "ppDetailBand1", 4.0);
    // A LOTE of zero prints blank.
    field(detail, "ppDBText3", ppBDEPipeline5, "LOTE", 0.8, 0.3, 3.2, 3.2, k7Right)->setBlankWhenZero(true);
}

void ReportLayout::buildChamberDetail()
{
    // One detail band per main row; its dynamic height lets the sides subreport take as many pages
    // as the chamber needs.
    ppDetailBand3 = band<TppDetailBand>(ppRel, "ppDetailBand3", 5.0, phDynamic);
    ppSubReport4 = make<TppSubReport>(ppDetailBand3, "ppSubReport4", 0.0, 0.0, 284.3, 5.0);
    TppChildReport& child = childOf(ppSubReport4, "ppChildReport4", ppBDEPipeline2);
    landscapeA4(child.printerSetup());
    // With no left margin the printable width is 297 - 6.35 = 290.65, exactly two columns of
    // 145.325, the second starting at 145.325.
    child.printerSetup().setMarginLeft(0);
    child.setColumns(2);
    child.setColumnWidth(145.325);
    child.setColumnPositions({0.0, 145.325});
    // Sides fill the left column down the page before going on to the right one.
    child.setColumnTraversal(ctTopToBottom);
    buildCarcassColumnHeader(child);
    buildCarcassRow(child);
    buildLotFooter(child);
    auto* columnFooter = band<TppColumnFooterBand>(&child, "ppColumnFooterBand1", 0.0);
    // A zero-high footer aligned to the bottom, so nothing visible ends the columns.
    columnFooter->setAlignToBottom(true);
}

void ReportLayout::buildCarcassColumnHeader(TppCustomReport& child)
{
    auto* b = band<TppColumnHeaderBand>(&child, "ppColumnHeaderBand1", 8.2);
    // Neighbouring title boxes overlap by 0.3 (6.1 and 5.8, 14.0 and 13.8), so their borders fall
    // on one another instead of drawing double.
    box(b, "ppShapeTituloLote", 0.0, 6.1, 0.0, 8.2);
    label(b, "ppLabelTituloLote", QStringLiteral("Lote"), 0.5, 2.6, 4.8, 3.0, k7Right);
    box(b, "ppShapeTituloSeq", 5.8, 14.0, 0.0, 8.2);
    label(b, "ppLabelTituloSeq", QStringLiteral("Seq."), 6.6, 2.6, 6.6, 3.0, k7Right);
    box(b, "ppShapeTituloBanda", 13.8, 22.0, 0.0, 8.2);
    label(b, "ppLabelTituloBanda", QStringLiteral("Banda"), 14.3, 2.6, 7.1, 3.0, k7Right);
    box(b, "ppShapeTituloHabilitacao", 21.7, 34.4, 0.0, 8.2);
    label(b, "ppLabelTituloHabilitacao", QStringLiteral("Habilitação"), 22.2, 2.6, 11.6, 3.0, k7Centre);
    box(b, "ppShapeTituloSisbov", 34.1, 55.8, 0.0, 8.2);
    label(b, "ppLabelTituloSisbov", QStringLiteral("SISBOV"), 40.2, 2.6, 9.3, 3.0, k7BoldCentre);
    box(b, "ppShapeTituloMotivo", 55.6, 70.4, 0.0, 8.2);
    label(b, "ppLabelTituloMotivo1", QStringLiteral("Motivo Des-"), 56.4, 1.1, 13.5, 3.0, k7Centre, Size::Fixed);
    label(b, "ppLabelTituloMotivo2", QStringLiteral("classificação"), 56.1, 4.2, 13.8, 3.0, k7Centre,
          Size::Fixed);
    box(b, "ppShape33", 70.1, 139.7, 0.0, 8.2);
    label(b, "ppLabel17", QStringLiteral("Conforme Para"), 94.4, 2.6, 17.7, 3.0, k7Centre, Size::Fixed);
    // Kept as a member so the region and the caption inside it can be handled as one.
    ppRegionConformePara = region(b, "ppRegionConformePara", 75.8, 0.0, 60.6, 8.2);
    label(ppRegionConformePara, "ppLabel33", QStringLiteral("Conforme Para"), 94.4, 2.6, 17.7, 3.0, k7Centre,
          Size::Fixed);
}

// One side (or carcass) per row; every cell box takes the row's height, so
// a status that wraps makes the whole row taller.
void ReportLayout::buildCarcassRow(TppCustomReport& child)
{
    ppDetailBand6 = band<TppDetailBand>(&child, "ppDetailBand6", 2.9, phDynamic);
    TppDetailBand* b = ppDetailBand6;
    // A cell box that starts at the band's static height of 2.9 and follows the row when it grows.
    const auto cell = [b](const char* name, double left, double right) {
        box(b, name, left, right, 0.0, 2.9)->setParentHeight(true);
    };
    cell("ppShapeLote", 0.0, 6.1);
    field(b, "ppDBTextSeqLote", ppBDEPipeline2, "SEQ_LOTE", 0.5, 0.0, 4.8, 2.9, k7Right);
    cell("ppShapeSeq", 5.8, 14.0);
    field(b, "ppDBTextSequencia", ppBDEPipeline2, "SEQUENCIA_ABATE", 6.6, 0.0, 6.6, 2.9, k7Right);
    cell("ppShapeBanda", 13.8, 22.0);
    field(b, "ppDBTextBanda", ppBDEPipeline2, "BANDA", 14.6, 0.0, 6.6, 2.9, k7Right);
    cell("ppShapeHabilitacao", 21.7, 34.4);
    field(b, "ppDBTextClassificacao", ppBDEPipeline2, "CLASSIFICACAO", 24.5, 0.0, 7.6, 2.9, k7);
    cell("ppShapeSisbov", 34.1, 55.6);
    field(b, "ppDBTextNumeroDia", ppBDEPipeline2, "NUMERO_DIA", 34.7, 0.0, 20.6, 2.9, k7Centre);
    cell("ppShapeMotivo", 55.3, 70.4);
    field(b, "ppDBTextAnomalias", ppBDEPipeline2, "ANOMALIAS", 56.4, 0.0, 13.2, 2.9, k7Centre);

    // Kept together and stretched to the row's height; the shape and the status text inside it are
    // the members markRenderingRow recolours.
    ppRegionDadosConformePara = region(b, "ppRegionDadosConformePara", 70.4, 0.0, 69.1, 2.9);
    ppRegionDadosConformePara->setParentHeight(true);
    ppRegionDadosConformePara->setKeepTogether(true);
    ppRegionDadosConformePara->setStretch(true);
    ppShape45 = box(ppRegionDadosConformePara, "ppShape45", 70.1, 139.7, 0.0, 2.9);
    ppShape45->setParentHeight(true);
    ppDBText4 = field(ppRegionDadosConformePara, "ppDBText4", ppBDEPipeline2, "STATUS", 70.6, 0.0, 68.5, 2.9,
                      k7Centre);
    // Word wrap with stretch lets a long status take several lines; the region and every cell box
    // grow with it.
    ppDBText4->setWordWrap(true);
    ppDBText4->setStretch(true);
}

// The lot group: a lot moves whole to the next column or page when it does
// not fit where it would start, and ends with its count.
void ReportLayout::buildLotFooter(TppCustomReport& child)
{
    auto* group = new TppGroup(&child);
    group->setObjectName(QStringLiteral("ppGroup1"));
    // Breaks on SEQ_LOTE within the chamber's sides, and has a zero-high header, so only the
    // footer's total marks a lot.
    group->setBreakName(QStringLiteral("SEQ_LOTE"));
    group->setDataPipeline(ppBDEPipeline2);
    group->setKeepTogether(true);
    group->headerBand()->setObjectName(QStringLiteral("ppGroupHeaderBand1"));
    group->headerBand()->setHeight(0);
    TppGroupFooterBand* b = group->footerBand();
    b->setObjectName(QStringLiteral("ppGroupFooterBand1"));
    b->setHeight(3.2);
    ppRegionTotalPorLote = region(b, "ppRegionTotalPorLote", 0.0, 0.0, 60.6, 2.8);
    box(ppRegionTotalPorLote, "ppShape5", 0.0, 139.7, 0.0, 3.2);
    label(ppRegionTotalPorLote, "ppLabel5", QStringLiteral("TOTAL:"), 1.3, 0.2, 8.5, 2.8, k7);
    // Counts SEQUENCIA_ABATE values and is reset by the lot group, so each footer shows that lot's
    // count, not a running one; the format groups thousands and shows no decimals.
    auto* count = calc(ppRegionTotalPorLote, "ppDBCalc1", ppBDEPipeline2, "SEQUENCIA_ABATE", dcCount, 11.1, 0.2,
                       7.1, 2.8, k7Right);
    count->setResetGroup(group);
    count->setDisplayFormat(QStringLiteral("#,0;-#,0"));
}

void ReportLayout::buildPageFooter()
{
    // Repeats at the bottom of every page, under a full-width line of weight 0.75.
    auto* b = band<TppFooterBand>(ppRel, "ppFooterBand2", 7.9);
    auto* line = horizontalLine(b, "ppLine21", 0.0, 0.0, 284.3);
    line->setWeight(0.75);
    label(b, "ppLabel34", QStringLiteral("Sistema de Rastreabilidade"), 2.1, 0.8, 33.1, 3.4, k8);
    label(b, "ppLabel37", QStringLiteral("Usuário:"), 61.4, 0.8, 10.5, 3.4, k8Right);
    field(b, "ppDBText31", ppBDEPipeline1, "USUARIO", 73.6, 0.8, 47.9, 3.4, k8);
    ppLabel40 = label(b, "ppLabel40", QStringLiteral("Emissão:"), 183.9, 0.8, 11.8, 3.4, k8);
    ppSystemVariable2 = make<TppSystemVariable>(b, "ppSystemVariable2", 196.3, 0.8, 25.9, 3.4);
    style(ppSystemVariable2, k8);
    // Shows when the report was printed.
    ppSystemVariable2->setVarType(vtPrintDateTime);
    // Grows to the left: "Página 10 de 12" is wider than its frame and must
    // stay inside the printable width.
    auto* pages = make<TppSystemVariable>(b, "ppSystemVariable4", 272.0, 0.8, 11.2, 3.4);
    style(pages, k8Right);
    // Shows the page number with the page count.
    pages->setVarType(vtPageNoDesc);
}

void ReportLayout::buildSummary()
{
    ppSummaryBand4 = band<TppSummaryBand>(ppRel, "ppSummaryBand4", 11.4, phDynamic);
    // The summary starts on a page of its own, after the last chamber.
    ppSummaryBand4->setNewPage(true);
    auto* sub = make<TppSubReport>(ppSummaryBand4, "ppSubReport5", 0.0, 3.2, 284.3, 5.0);
    // Kept together, so the summary table is not split from its totals when it would fit on a
    // page.
    sub->setKeepTogether(true);
    TppChildReport& child = childOf(sub, "ppChildReport5", ppBDEPipeline4);
    // A day whose chambers hold no typed side still ends with the table's
    // titles and a totals row of zeros, so the report visibly ends where it
    // should.
    child.setNoRecords(nrPrintWithoutRows);
    landscapeA4(child.printerSetup());
    buildSummaryTitles(child);
    buildSummaryRow(child);
    // Printed once after the last summary row; it holds the totals, the three legends and the
    // signatures, and its dynamic height lets the legends push it taller.
    ppSummaryBand5 = band<TppSummaryBand>(&child, "ppSummaryBand5", 68.5, phDynamic);
    buildSummaryTotals(ppSummaryBand5);
    // The legends stack Habilitações, then Conforme Para, then Anomalias, each shifting relative
    // to the one above, so a long legend pushes the next one down instead of overlapping it.
    auto* classificacoes = buildLegend(ppSummaryBand5, "ppSubReport6", "ppChildReport6", 9.0, 6.35, 1.1,
                                       QStringLiteral("Legenda Habilitações"), ppBDEPipeline3);
    // Kept as a member so the "Conforme Para" legend can be handled on its own.
    ppSubReport3 = buildLegend(ppSummaryBand5, "ppSubReport3", "ppChildReport3", 16.7, 8.7, 3.2,
                               QStringLiteral("Legenda Conforme Para"), ppResumoConformePara);
    ppSubReport3->setShiftRelativeTo(classificacoes);
    auto* anomalias = buildLegend(ppSummaryBand5, "ppSubReport2", "ppChildReport2", 23.8, 6.35, 1.1,
                                  QStringLiteral("Legenda Anomalias"), ppBDEPipeline6);
    anomalias->setShiftRelativeTo(ppSubReport3);
    buildSignatures(ppSummaryBand5);
}

// The column titles: seven silver boxes of the band's height. The
// "Conforme Para" title stands in a region of its own (hidden with its
// switch) that spans the band's height exactly, so that its box, which takes
// the region's height, ends where the other six end.
void ReportLayout::buildSummaryTitles(TppCustomReport& child)
{
    auto* b = band<TppTitleBand>(&child, "ppTitleBand1", kSummaryTitleHeight);
    // The parent is passed in so the same helper could place a title in a region; each title is a
    // silver box of the band's height with its caption at 2.6 from the top.
    const auto title = [](const char* boxName, double left, double right, const char* labelName,
                          const QString& caption, double captionLeft, double captionWidth, const TextStyle& s,
                          TppContainer* parent) {
        box(parent, boxName, left, right, 0.0, kSummaryTitleHeight, ppColor::clSilver)->setParentHeight(true);
        label(parent, labelName, caption, captionLeft, 2.6, captionWidth, 3.4, s);
    };
    title("ppShapeTituloCamara", 0.3, 55.3, "ppLabelTituloCamara", QStringLiteral("Câmara"), 2.6, 14.0, k8Bold, b);
    title("ppShapeTituloClassificacao", 55.0, 78.1, "ppLabelTituloClassificacao", QStringLiteral("Habilitação"),
          59.0, 15.1, k8BoldCentre, b);
    // The region spans 77.5 to 147.8 and the band's full height, and its box spans 77.6 to 147.1,
    // between the "Habilitação" and "Motivo Desclassificação" titles.
    ppRegionResumoConformePara = region(b, "ppRegionResumoConformePara", 77.5, 0.0, 70.3, kSummaryTitleHeight);
    box(ppRegionResumoConformePara, "ppShape3", 77.6, 147.1, 0.0, kSummaryTitleHeight, ppColor::clSilver)
        ->setParentHeight(true);
    label(ppRegionResumoConformePara, "ppLabel1", QStringLiteral("Conforme Para"), 80.7, 2.7, 21.4, 3.4,
          k8BoldCentre);
    title("ppShapeTituloAnomalias", 147.1, 188.6, "ppLabelTituloAnomalias",
          QStringLiteral("Motivo Desclassificação"), 149.0, 36.5, k8BoldCentre, b);
    title("ppShapeTituloTotal", 188.4, 200.6, "ppLabelTituloTotal", QStringLiteral("Total"), 191.3, 6.6,
          k8BoldRight, b);
    title("ppShapeTituloDesclassificadas", 200.3, 236.0, "ppLabelTituloDesclassificadas",
          QStringLiteral("Desclassificadas Abate"), 201.9, 33.1, k8Bold, b);
    title("ppShapeTituloClassificadas", 235.7, 273.8, "ppLabelTituloClassificadas",
          QStringLiteral("Habilitadas p/ Exportação"), 237.1, 35.5, k8Bold, b);
}

// One summary row; the two memos wrap at any character and the row, with
// its vertical lines, grows with the taller one. The "Conforme Para" memo's
// region is no taller than the row, so that showing it does not make every
// row taller.
void ReportLayout::buildSummaryRow(TppCustomReport& child)
{
    auto* b = band<TppDetailBand>(&child, "ppDetailBand7", kSummaryRowHeight, phDynamic);
    field(b, "ppDBText32", ppBDEPipeline4, "CAMARA", 2.6, 0.5, 50.0, 3.4, k8);
    field(b, "ppDBText2", ppBDEPipeline4, "CLASSIFICACAO_RASTREABILIDADE", 56.1, 0.5, 20.6, 3.4, k8);
    // Stretched so it follows the row when either memo makes it taller.
    ppRegionResumoDadosConformePara =
        region(b, "ppRegionResumoDadosConformePara", 76.9, 0.0, 71.3, kSummaryRowHeight);
    ppRegionResumoDadosConformePara->setStretch(true);
    // Character wrap breaks a long status at any character instead of at spaces only, so one long
    // word cannot run past the column.
    field<TppDBMemo>(ppRegionResumoDadosConformePara, "ppDbmStatus", ppBDEPipeline4, "STATUS", 80.7, 0.5, 67.7,
                     3.4, k8)
        ->setCharWrap(true);
    field<TppDBMemo>(b, "ppDbmAnomalias", ppBDEPipeline4, "ANOMALIAS", 149.5, 0.5, 37.6, 3.4, k8)
        ->setCharWrap(true);
    field(b, "ppDBText33", ppBDEPipeline4, "TOTAL_CAMARA", 189.2, 0.5, 10.3, 3.4, k8Right);
    field(b, "ppDBText34", ppBDEPipeline4, "DESCLASSIFICADOS", 202.9, 0.5, 32.0, 3.4, k8Right);
    field(b, "ppDBText35", ppBDEPipeline4, "CLASSIFICADOS", 240.0, 0.5, 32.5, 3.4, k8Right);
    // The lines stand at the boundaries between the title boxes above (55.0, about 77.8, 147.4,
    // 188.6, 200.6, 235.7, 273.6) and take the row's grown height.
    rowLine(b, "ppLineResumo1", 55.0, kSummaryRowHeight, true);
    rowLine(b, "ppLineResumo2", 77.8, kSummaryRowHeight, false);
    rowLine(b, "ppLineResumo3", 147.4, kSummaryRowHeight, true);
    rowLine(b, "ppLineResumo4", 188.6, kSummaryRowHeight, true);
    rowLine(b, "ppLineResumo5", 200.6, kSummaryRowHeight, true);
    rowLine(b, "ppLineResumo6", 235.7, kSummaryRowHeight, true);
    rowLine(b, "ppLineResumo7", 273.6, kSummaryRowHeight, true);
}

void ReportLayout::buildSummaryTotals(TppSummaryBand* b)
{
    // The total boxes are 5.6 high and follow the title boxes' edges; the three sums add the
    // summary pipeline's columns over every summary row.
    box(b, "ppShape38", 0.3, 55.3, 0.0, 5.6);
    label(b, "ppLabel45", QStringLiteral("Total"), 2.6, 1.1, 6.6, 3.4, k8BoldRight);
    box(b, "ppShape1", 55.0, 78.1, 0.0, 5.6);
    ppRegionResumoTotalConformePara = region(b, "ppRegionResumoTotalConformePara", 77.0, 0.0, 71.6, 5.8);
    box(ppRegionResumoTotalConformePara, "ppShape4", 77.8, 147.2, 0.0, 5.6);
    box(b, "ppShape13", 147.1, 188.6, 0.0, 5.6);
    box(b, "ppShape39", 188.4, 200.6, 0.0, 5.6);
    calc(b, "ppDBCalc4", ppBDEPipeline4, "TOTAL_CAMARA", dcSum, 189.2, 0.5, 10.6, 3.4, k8Right);
    box(b, "ppShape40", 200.3, 236.0, 0.0, 5.6);
    calc(b, "ppDBCalc5", ppBDEPipeline4, "DESCLASSIFICADOS", dcSum, 203.2, 0.5, 31.8, 3.4, k8Right);
    box(b, "ppShape41", 235.7, 273.8, 0.0, 5.6);
    calc(b, "ppDBCalc6", ppBDEPipeline4, "CLASSIFICADOS", dcSum, 239.7, 0.5, 32.8, 3.4, k8Right);
}

// A legend: a silver title box, one framed row per code, a closing line.
// Kept together, so a legend is never split from its title.
TppSubReport* ReportLayout::buildLegend(TppSummaryBand* band, const char* subName, const char* childName,
                                        double top, double titleBandHeight, double titleTop, const QString& title,
                                        TppBDEPipeline* pipeline)
{
    // Kept together so a legend's title never ends a page without its rows.
    auto* sub = make<TppSubReport>(band, subName, 0.0, top, 284.3, 5.0);
    sub->setKeepTogether(true);
    TppChildReport& child = childOf(sub, childName, pipeline);
    landscapeA4(child.printerSetup());
    // Band and object names are built from the child's name, e.g. "ppChildReport6Titulo" and
    // "ppChildReport6Caixa", so each of the three legends gets names of its own.
    const QByteArray prefix(childName);

    auto* titleBand = r08::band<TppTitleBand>(&child, (prefix + "Titulo").constData(), titleBandHeight);
    // The title box spans 0.3 to 107.5; the side lines at 0.3 and 107.2 (each 0.3 wide) and the
    // closing line from 0.3 of length 107.2 close the same rectangle.
    box(titleBand, (prefix + "Caixa").constData(), 0.3, 0.3 + 107.2, titleTop, 5.3, ppColor::clSilver);
    label(titleBand, (prefix + "Legenda").constData(), title, 2.1, titleTop + 0.8, 100.0, 3.8, {9, true});

    auto* detail = r08::band<TppDetailBand>(&child, (prefix + "Detalhe").constData(), 4.0);
    field(detail, (prefix + "Descricao").constData(), pipeline, "DESCRICAO", 2.1, 0.3, 103.2, 3.4, k8);
    // Both side lines take the row's height and are not reprinted on overflow.
    rowLine(detail, (prefix + "Esquerda").constData(), 0.3, 4.0, false);
    rowLine(detail, (prefix + "Direita").constData(), 107.2, 4.0, false);

    // A short summary band draws the bottom edge once, after the legend's last row.
    auto* closing = r08::band<TppSummaryBand>(&child, (prefix + "Fecho").constData(), 0.8);
    horizontalLine(closing, (prefix + "LinhaFecho").constData(), 0.3, 0.0, 107.2);
    return sub;
}

// Stays below the legends however far they grow.
void ReportLayout::buildSignatures(TppSummaryBand* b)
{
    // Anchored to the bottom of the summary band, so it moves down as the legends grow; the region
    // starts at 36.8 and is 22.5 high, ending at 59.3 inside the band's 68.5.
    ppRegionAssinatura = region(b, "ppRegionAssinatura", 0.0, 36.8, 273.8, 22.5);
    ppRegionAssinatura->setAnchorBottom(true);
    // Each signature line is 81.8 long; the caption under it is centred near its middle, e.g. the
    // first line spans 8.7 to 90.5 (middle 49.6) and its caption spans 32.2 to 66.8 (middle 49.5).
    horizontalLine(ppRegionAssinatura, "ppLineAssinatura1", 8.7, 48.4, 81.8);
    horizontalLine(ppRegionAssinatura, "ppLine16", 185.5, 48.4, 81.8);
    label(ppRegionAssinatura, "ppLabelAssinatura1", QStringLiteral("Inspetor da Rastreabilidade"), 32.2, 50.0,
          34.6, 3.4, k8Centre);
    label(ppRegionAssinatura, "ppLabel15", QStringLiteral("Supervisor da Rastreabilidade"), 206.9, 50.0, 38.4,
          3.4, k8Centre);
}

} // namespace r08

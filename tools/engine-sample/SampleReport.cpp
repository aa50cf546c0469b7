#include "SampleReport.h"

#include "TppChildReport.h"
#include "TppDBCalc.h"
#include "TppDBMemo.h"
#include "TppDBText.h"
#include "TppGroup.h"
#include "TppImage.h"
#include "TppLabel.h"
#include "TppLine.h"
#include "TppRegion.h"
#include "TppShape.h"
#include "TppSubReport.h"
#include "TppSystemVariable.h"

#include <QPainter>

namespace r08::sample {

namespace {

template<class T>
T* make(TppContainer* parent, const char* name, double left, double top, double width, double height)
{
    auto* object = new T(parent);
    object->setObjectName(QString::fromLatin1(name));
    object->setBounds(left, top, width, height);
    return object;
}

void setFont(TppCustomText* text, double size, bool bold = false, TppTextAlignment alignment = taLeftJustified)
{
    text->font().setSize(size);
    text->font().setBold(bold);
    text->setAlignment(alignment);
}

TppLabel* label(TppContainer* parent, const char* name, const QString& caption, double left, double top,
                double width, double height, double size, bool bold = false,
                TppTextAlignment alignment = taLeftJustified)
{
    auto* l = make<TppLabel>(parent, name, left, top, width, height);
    l->setCaption(caption);
    setFont(l, size, bold, alignment);
    return l;
}

template<class T = TppDBText>
T* dbText(TppContainer* parent, const char* name, TppBDEPipeline* pipeline, const char* field, double left,
          double top, double width, double height, double size, bool bold = false,
          TppTextAlignment alignment = taLeftJustified)
{
    auto* t = make<T>(parent, name, left, top, width, height);
    t->setDataPipeline(pipeline);
    t->setDataField(QString::fromLatin1(field));
    setFont(t, size, bold, alignment);
    return t;
}

TppShape* box(TppContainer* parent, const char* name, double left, double top, double width, double height,
              const QColor& fill = ppColor::clWhite, bool pen = true)
{
    auto* s = make<TppShape>(parent, name, left, top, width, height);
    s->brush().setColor(fill);
    if (!pen)
        s->pen().setStyle(psClear);
    return s;
}

TppLine* vline(TppContainer* parent, const char* name, double x, double height, bool reprint)
{
    auto* l = make<TppLine>(parent, name, x, 0, 0.3, height);
    l->setPosition(lpLeft);
    l->setParentHeight(true);
    l->setReprintOnOverFlow(reprint);
    return l;
}

// A logo drawn here, so that the sample needs no file.
QImage sampleLogo()
{
    QImage image(240, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 80, 140));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 74, 74));
    p.setPen(QColor(20, 80, 140));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(92, 0, 148, 90), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("R08"));
    return image;
}

void configureChild(TppCustomReport& child, int columns, double columnWidth, std::vector<double> positions,
                    TppColumnTraversal traversal)
{
    child.setColumns(columns);
    child.setColumnWidth(columnWidth);
    child.setColumnPositions(std::move(positions));
    child.setColumnTraversal(traversal);
}

} // namespace

SampleReport::SampleReport(const SampleSize& size, QObject* parent)
    : QObject(parent)
    , rows_(makeSampleRows(size))
    , report_(new TppReport(this))
{
    report_->setObjectName(QStringLiteral("ppSample"));
    report_->setDocumentName(QStringLiteral("Exemplo do motor de relatórios"));
    TppPrinterSetup& setup = report_->printerSetup();
    setup.setPaperName(QStringLiteral("A4"));
    setup.setOrientation(poLandscape);
    setup.setMargins(6.35);

    sections_ = makeTable(this, QStringLiteral("cdsSecoes"), rows_.chambers.fieldDefs);
    sections_.dataSet->loadRows(rows_.chambers);
    lots_ = makeTable(this, QStringLiteral("cdsLotes"), rows_.lotsByChamber.front().fieldDefs);
    carcasses_ = makeTable(this, QStringLiteral("cdsCarcacas"), rows_.carcassesByChamber.front().fieldDefs);
    summary_ = makeTable(this, QStringLiteral("cdsResumo"), rows_.summary.fieldDefs);
    summary_.dataSet->loadRows(rows_.summary);
    for (int i = 0; i < 3; ++i)
        legends_[i] = makeTable(this, QStringLiteral("cdsLegenda%1").arg(i + 1), rows_.legend.fieldDefs);
    report_->setDataPipeline(sections_.pipeline);
    report_->setBeforePrint([this](QObject*) {
        loadedSection_ = 0;
        sectionLoads_ = 0;
    });

    buildPageHeader();
    buildSectionHeader();
    auto* detail = new TppDetailBand(report_);
    detail->setObjectName(QStringLiteral("ppDetailSecao"));
    detail->setHeight(5.0);
    detail->setPrintHeight(phDynamic);
    buildCarcassList(detail);
    buildPageFooter();
    buildSummary();
}

void SampleReport::buildPageHeader()
{
    auto* band = new TppHeaderBand(report_);
    band->setObjectName(QStringLiteral("ppHeaderBand"));
    band->setHeight(42.3);
    band->setPrintHeight(phDynamic);
    auto* logo = make<TppImage>(band, "ppLogo", 0.5, 0.0, 40.7, 15.3);
    logo->setPicture(sampleLogo());
    logo->setStretch(true);
    logo->setCenter(true);
    label(band, "ppTitulo", QStringLiteral("Mapeamento de Câmaras de Resfriamento"), 179.9, 8.7, 104.5, 5.8, 14,
          true);
    box(band, "ppQuadroFiltros", 0.0, 15.6, 284.3, 26.7);
    label(band, "ppLblLinha", QStringLiteral("Linha Produção:"), 2.4, 17.2, 24.3, 3.4, 8, true, taRightJustified);
    dbText(band, "ppLinha", sections_.pipeline, "LINHA", 27.5, 17.2, 108.5, 3.2, 8);
    label(band, "ppLblData", QStringLiteral("Data do Abate:"), 3.4, 20.9, 23.3, 3.4, 8, true, taRightJustified);
    dbText(band, "ppDataAbate", sections_.pipeline, "DATA_ABATE", 27.5, 20.9, 42.1, 3.2, 8);
    label(band, "ppLblHabilitacao", QStringLiteral("Habilitação:"), 5.8, 24.6, 20.9, 3.4, 8, true,
          taRightJustified);
    label(band, "ppFiltroHabilitacao", QStringLiteral("<Todas>"), 27.5, 24.6, 49.2, 3.2, 8);
    label(band, "ppLblLote", QStringLiteral("Lote:"), 5.8, 28.3, 20.9, 3.4, 8, true, taRightJustified);
    label(band, "ppFiltroLote", QStringLiteral("<Todas>"), 27.5, 28.3, 158.8, 3.2, 8);
    label(band, "ppLblSif", QStringLiteral("SIF 0000 - Serviço de Inspeção Federal"), 166.4, 38.1, 106.9, 3.2, 8,
          false, taRightJustified);
    box(band, "ppEtiqueta", 275.4, 35.5, 8.7, 6.6, ppColor::clSilver, false);
    label(band, "ppCodigo", QStringLiteral("R08"), 276.0, 36.5, 7.1, 4.7, 11, true, taRightJustified);
}

void SampleReport::buildSectionHeader()
{
    sectionGroup_ = new TppGroup(report_);
    sectionGroup_->setObjectName(QStringLiteral("ppGrupoSecao"));
    sectionGroup_->setBreakName(QStringLiteral("NUMERO_CAMARA"));
    sectionGroup_->setNewPage(true);
    sectionGroup_->footerBand()->setVisible(false);
    TppGroupHeaderBand* band = sectionGroup_->headerBand();
    band->setObjectName(QStringLiteral("ppCabecalhoSecao"));
    band->setHeight(17.5);
    band->setPrintHeight(phDynamic);
    band->setBeforePrint([this](QObject*) { loadSection(); });
    auto* frame = box(band, "ppMolduraSecao", 0.0, 0.0, 284.4, 17.5);
    frame->brush().setStyle(bsClear);
    frame->setParentHeight(true);
    box(band, "ppFaixaSecao", 0.3, 0.0, 249.5, 5.6, ppColor::clSilver, false);
    box(band, "ppFundoMaturacao", 249.0, 0.0, 35.5, 5.6, ppColor::clBlack, false);
    label(band, "ppLblCamara", QStringLiteral("Câmara:"), 3.4, 1.1, 11.4, 3.4, 8, true, taRightJustified);
    dbText(band, "ppCamara", sections_.pipeline, "CAMARA", 15.6, 1.1, 88.1, 3.4, 8, true);
    auto* maturation = dbText(band, "ppMaturacao", sections_.pipeline, "MATURACAO", 250.3, 1.1, 32.3, 3.4, 8,
                              true, taCentered);
    maturation->font().setColor(ppColor::clWhite);
    label(band, "ppLblFechamento", QStringLiteral("Data Fechamento:"), 2.1, 6.3, 26.2, 3.4, 8, true,
          taRightJustified);
    dbText(band, "ppFechamento", sections_.pipeline, "DATA_FECHAMENTO", 29.9, 6.3, 74.3, 3.4, 8, true)
        ->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    label(band, "ppLblTotal", QStringLiteral("Total de Meias Carcaças na Câmara:"), 111.9, 6.3, 52.1, 3.7, 8,
          true);
    dbText(band, "ppTotalCamara", carcasses_.pipeline, "TOTAL_CAMARA", 161.1, 6.3, 14.3, 3.4, 8, false,
           taRightJustified)
        ->setBlankWhenZero(true);
    label(band, "ppLblLotes", QStringLiteral("Identificação dos Lotes:"), 111.9, 10.3, 33.9, 3.4, 8, true);
    buildLotList(band);
}

void SampleReport::buildLotList(TppBand* band)
{
    auto* sub = make<TppSubReport>(band, "ppSubLotes", 146.3, 10.1, 48.7, 4.0);
    TppChildReport& child = *sub->childReport();
    child.setObjectName(QStringLiteral("ppChildLotes"));
    child.setDataPipeline(lots_.pipeline);
    child.printerSetup().setPaperName(QStringLiteral("Custom"));
    child.printerSetup().setPaperSize(47.9, 210.0);
    child.printerSetup().setMarginLeft(3.81);
    child.printerSetup().setMarginRight(3.81);
    configureChild(child, 8, 5.033, {3.810, 8.842, 13.874, 18.905, 23.937, 28.969, 34.001, 39.032},
                   ctLeftToRight);
    auto* detail = new TppDetailBand(&child);
    detail->setObjectName(QStringLiteral("ppDetalheLote"));
    detail->setHeight(4.0);
    dbText(detail, "ppLote", lots_.pipeline, "LOTE", 0.8, 0.3, 3.2, 3.2, 7, false, taRightJustified)
        ->setBlankWhenZero(true);
}

void SampleReport::buildCarcassList(TppBand* band)
{
    auto* sub = make<TppSubReport>(band, "ppSubCarcacas", 0.0, 0.0, 284.3, 5.0);
    TppChildReport& child = *sub->childReport();
    child.setObjectName(QStringLiteral("ppChildCarcacas"));
    child.setDataPipeline(carcasses_.pipeline);
    child.printerSetup().setMarginLeft(0);
    configureChild(child, 2, 145.325, {0.0, 145.325}, ctTopToBottom);

    auto* header = new TppColumnHeaderBand(&child);
    header->setObjectName(QStringLiteral("ppCabecalhoColuna"));
    header->setHeight(8.2);
    struct Column {
        const char* boxName;
        double left, right;
        const char* caption;
        double captionLeft, captionWidth;
        TppTextAlignment alignment;
    };
    const Column columns[] = {
        {"ppCxLote", 0.0, 6.1, "Lote", 0.5, 4.8, taRightJustified},
        {"ppCxSeq", 5.8, 14.0, "Seq.", 6.6, 6.6, taRightJustified},
        {"ppCxBanda", 13.8, 22.0, "Banda", 14.3, 7.1, taRightJustified},
        {"ppCxHabilitacao", 21.7, 34.4, "Habilitação", 22.2, 11.6, taCentered},
        {"ppCxSisbov", 34.1, 55.8, "SISBOV", 40.2, 9.3, taCentered},
        {"ppCxMotivo", 55.6, 70.4, nullptr, 0, 0, taCentered},
        {"ppCxConforme", 70.1, 139.7, "Conforme Para", 94.4, 17.7, taCentered},
    };
    int n = 0;
    for (const Column& c : columns) {
        box(header, c.boxName, c.left, 0.0, c.right - c.left, 8.2);
        ++n;
        if (c.caption)
            label(header, QByteArray("ppTit").append(QByteArray::number(n)).constData(),
                  QString::fromUtf8(c.caption), c.captionLeft, 2.4, c.captionWidth, 3.0, 7, n == 5, c.alignment);
    }
    label(header, "ppTitMotivo1", QStringLiteral("Motivo Des-"), 56.4, 1.1, 13.5, 3.0, 7, false, taCentered);
    label(header, "ppTitMotivo2", QStringLiteral("classificação"), 56.1, 4.2, 13.8, 3.0, 7, false, taCentered);
    // A switched-off region: nothing inside it may print.
    auto* hidden = make<TppRegion>(header, "ppRegiaoOculta", 75.8, 0.0, 60.6, 8.2);
    hidden->setVisible(false);
    label(hidden, "ppTextoOculto", QStringLiteral("NÃO DEVE APARECER"), 94.4, 4.4, 30.0, 3.0, 7);

    buildCarcassColumns(child);

    auto* lotGroup = new TppGroup(&child);
    lotGroup->setObjectName(QStringLiteral("ppGrupoLote"));
    lotGroup->setBreakName(QStringLiteral("SEQ_LOTE"));
    lotGroup->setKeepTogether(true);
    TppGroupFooterBand* footer = lotGroup->footerBand();
    footer->setObjectName(QStringLiteral("ppRodapeLote"));
    footer->setHeight(3.2);
    auto* total = make<TppRegion>(footer, "ppRegiaoTotalLote", 0.0, 0.0, 60.6, 2.8);
    box(total, "ppCxTotalLote", 0.0, 0.0, 139.7, 3.2);
    label(total, "ppLblTotalLote", QStringLiteral("TOTAL:"), 1.3, 0.2, 8.5, 2.8, 7, true);
    auto* count = dbText<TppDBCalc>(total, "ppContaLote", carcasses_.pipeline, "SEQUENCIA_ABATE", 11.1, 0.2, 7.1,
                                    2.8, 7, true, taRightJustified);
    count->setDBCalcType(dcCount);
    count->setResetGroup(lotGroup);
    count->setDisplayFormat(QStringLiteral("#,0;-#,0"));
    auto* columnFooter = new TppColumnFooterBand(&child);
    columnFooter->setObjectName(QStringLiteral("ppRodapeColuna"));
    columnFooter->setAlignToBottom(true);
}

void SampleReport::buildCarcassColumns(TppCustomReport& child)
{
    auto* row = new TppDetailBand(&child);
    row->setObjectName(QStringLiteral("ppLinhaCarcaca"));
    row->setHeight(2.9);
    row->setPrintHeight(phDynamic);
    struct Cell {
        const char* boxName;
        double left, right;
        const char* textName;
        const char* field;
        double textLeft, textWidth;
        TppTextAlignment alignment;
    };
    const Cell cells[] = {
        {"ppCelLote", 0.0, 6.1, "ppSeqLote", "SEQ_LOTE", 0.5, 4.8, taRightJustified},
        {"ppCelSeq", 5.8, 14.0, "ppSequencia", "SEQUENCIA_ABATE", 6.6, 6.6, taRightJustified},
        {"ppCelBanda", 13.8, 22.0, "ppBanda", "BANDA", 14.6, 6.6, taRightJustified},
        {"ppCelClass", 21.7, 34.4, "ppClassificacao", "CLASSIFICACAO", 24.5, 7.6, taLeftJustified},
        {"ppCelSisbov", 34.1, 55.6, "ppNumeroDia", "NUMERO_DIA", 34.7, 20.6, taCentered},
        {"ppCelMotivo", 55.3, 70.4, "ppAnomalias", "ANOMALIAS", 56.4, 13.2, taCentered},
    };
    for (const Cell& c : cells) {
        box(row, c.boxName, c.left, 0.0, c.right - c.left, 2.9)->setParentHeight(true);
        dbText(row, c.textName, carcasses_.pipeline, c.field, c.textLeft, 0.0, c.textWidth, 2.9, 7, false,
               c.alignment);
    }
    auto* statusRegion = make<TppRegion>(row, "ppRegiaoStatus", 70.4, 0.0, 69.1, 2.9);
    statusRegion->setParentHeight(true);
    statusRegion->setKeepTogether(true);
    statusRegion->setStretch(true);
    auto* statusBox = box(statusRegion, "ppCelStatus", 70.1, 0.0, 69.6, 2.9);
    statusBox->setParentHeight(true);
    auto* status = dbText(statusRegion, "ppStatus", carcasses_.pipeline, "STATUS", 70.6, 0.0, 68.5, 2.9, 7,
                          false, taCentered);
    status->setWordWrap(true);
    status->setStretch(true);
    row->setBeforePrint([this, statusBox, status](QObject*) {
        const bool rendering = carcasses_.pipeline->fieldValue(QStringLiteral("GRAXARIA")).toDouble() == 1.0;
        statusBox->brush().setColor(rendering ? ppColor::clRed : ppColor::clWhite);
        status->font().setColor(rendering ? ppColor::clWhite : ppColor::clBlack);
    });
}

void SampleReport::buildPageFooter()
{
    auto* band = new TppFooterBand(report_);
    band->setObjectName(QStringLiteral("ppRodapePagina"));
    band->setHeight(7.9);
    auto* line = make<TppLine>(band, "ppLinhaRodape", 0.0, 0.0, 284.3, 0.3);
    line->setPosition(lpTop);
    label(band, "ppSistema", QStringLiteral("Motor de relatórios R08"), 2.1, 0.8, 33.1, 3.4, 8);
    label(band, "ppLblUsuario", QStringLiteral("Usuário:"), 61.4, 0.8, 10.5, 3.4, 8, false, taRightJustified);
    dbText(band, "ppUsuario", sections_.pipeline, "USUARIO", 73.6, 0.8, 47.9, 3.4, 8);
    label(band, "ppLblEmissao", QStringLiteral("Emissão:"), 183.9, 0.8, 11.8, 3.4, 8);
    auto* printed = make<TppSystemVariable>(band, "ppDataHoraEmissao", 196.3, 0.8, 25.9, 3.4);
    setFont(printed, 8);
    printed->setVarType(vtPrintDateTime);
    auto* pages = make<TppSystemVariable>(band, "ppPaginaDeTotal", 272.0, 0.8, 11.2, 3.4);
    setFont(pages, 8, false, taRightJustified);
    pages->setVarType(vtPageNoDesc);
    pages->setAutoSize(true);
}

void SampleReport::buildSummary()
{
    auto* band = new TppSummaryBand(report_);
    band->setObjectName(QStringLiteral("ppSumario"));
    band->setHeight(11.4);
    band->setPrintHeight(phDynamic);
    band->setNewPage(true);
    auto* sub = make<TppSubReport>(band, "ppSubResumo", 0.0, 3.2, 284.3, 5.0);
    sub->setKeepTogether(true);
    TppChildReport& child = *sub->childReport();
    child.setObjectName(QStringLiteral("ppChildResumo"));
    child.setDataPipeline(summary_.pipeline);
    buildSummaryTable(child);
}

void SampleReport::buildSummaryTable(TppCustomReport& child)
{
    auto* title = new TppTitleBand(&child);
    title->setObjectName(QStringLiteral("ppTituloResumo"));
    title->setHeight(8.5);
    struct Column {
        const char* caption;
        double boxLeft, boxRight, captionLeft, captionWidth;
        TppTextAlignment alignment;
    };
    const Column columns[] = {
        {"Câmara", 0.3, 55.3, 2.6, 14.0, taLeftJustified},
        {"Habilitação", 55.0, 78.1, 59.0, 15.1, taCentered},
        {"Conforme Para", 77.6, 147.1, 80.7, 21.4, taCentered},
        {"Motivo Desclassificação", 147.1, 188.6, 149.0, 36.5, taCentered},
        {"Total", 188.4, 200.6, 191.3, 6.6, taRightJustified},
        {"Desclassificadas Abate", 200.3, 236.0, 201.9, 33.1, taLeftJustified},
        {"Habilitadas p/ Exportação", 235.7, 273.8, 237.1, 35.5, taLeftJustified},
    };
    int n = 0;
    for (const Column& c : columns) {
        ++n;
        auto* b = box(title, QByteArray("ppCxResumo").append(QByteArray::number(n)).constData(), c.boxLeft, 0.0,
                      c.boxRight - c.boxLeft, 8.5, ppColor::clSilver);
        b->setParentHeight(true);
        label(title, QByteArray("ppTitResumo").append(QByteArray::number(n)).constData(),
              QString::fromUtf8(c.caption), c.captionLeft, 2.6, c.captionWidth, 3.4, 8, true, c.alignment);
    }

    auto* row = new TppDetailBand(&child);
    row->setObjectName(QStringLiteral("ppLinhaResumo"));
    row->setHeight(4.5);
    row->setPrintHeight(phDynamic);
    dbText(row, "ppResumoCamara", summary_.pipeline, "CAMARA", 2.6, 0.5, 50.0, 3.4, 8);
    dbText(row, "ppResumoClass", summary_.pipeline, "CLASSIFICACAO", 56.1, 0.5, 20.6, 3.4, 8);
    auto* statusRegion = make<TppRegion>(row, "ppRegiaoResumoStatus", 76.9, 0.0, 71.3, 4.7);
    statusRegion->setStretch(true);
    auto* status = dbText<TppDBMemo>(statusRegion, "ppResumoStatus", summary_.pipeline, "STATUS", 80.7, 0.5, 67.7,
                                     3.4, 8);
    status->setCharWrap(true);
    auto* anomalies = dbText<TppDBMemo>(row, "ppResumoAnomalias", summary_.pipeline, "ANOMALIAS", 149.5, 0.5,
                                        37.6, 3.4, 8);
    anomalies->setCharWrap(true);
    dbText(row, "ppResumoTotal", summary_.pipeline, "TOTAL", 189.2, 0.5, 10.3, 3.4, 8, false, taRightJustified);
    dbText(row, "ppResumoDesclass", summary_.pipeline, "DESCLASSIFICADOS", 202.9, 0.5, 32.0, 3.4, 8, false,
           taRightJustified);
    dbText(row, "ppResumoClassif", summary_.pipeline, "CLASSIFICADOS", 240.0, 0.5, 32.5, 3.4, 8, false,
           taRightJustified);
    const double lines[] = {55.0, 77.8, 147.4, 188.6, 200.6, 235.7, 273.6};
    int i = 0;
    for (const double x : lines) {
        ++i;
        vline(row, QByteArray("ppLinhaV").append(QByteArray::number(i)).constData(), x, 4.5, x != 77.8);
    }

    auto* footer = new TppSummaryBand(&child);
    footer->setObjectName(QStringLiteral("ppTotaisResumo"));
    footer->setHeight(68.5);
    footer->setPrintHeight(phDynamic);
    footer->setBeforePrint([this](QObject*) {
        // Legends are reloaded as the summary prints, as the report's band
        // logic reloads them from the rows just summarised.
        for (Table& legend : legends_)
            legend.dataSet->loadRows(rows_.legend);
    });
    buildSummaryFooter(footer);
}

void SampleReport::buildSummaryFooter(TppBand* band)
{
    const double boxes[][2] = {{0.3, 55.3},   {55.0, 78.1},   {77.8, 147.2}, {147.1, 188.6},
                               {188.4, 200.6}, {200.3, 236.0}, {235.7, 273.8}};
    int n = 0;
    for (const auto& b : boxes)
        box(band, QByteArray("ppCxTotal").append(QByteArray::number(++n)).constData(), b[0], 0.0, b[1] - b[0], 5.6);
    label(band, "ppLblTotalGeral", QStringLiteral("Total"), 2.6, 1.1, 6.6, 3.4, 8, true, taRightJustified);
    const struct {
        const char* name;
        const char* field;
        double left, width;
    } sums[] = {{"ppSomaTotal", "TOTAL", 189.2, 10.6},
                {"ppSomaDesclass", "DESCLASSIFICADOS", 203.2, 31.8},
                {"ppSomaClassif", "CLASSIFICADOS", 239.7, 32.8}};
    for (const auto& s : sums) {
        auto* calc = dbText<TppDBCalc>(band, s.name, summary_.pipeline, s.field, s.left, 0.5, s.width, 3.4, 8,
                                       false, taRightJustified);
        calc->setDisplayFormat(QStringLiteral("#,0;-#,0"));
    }
    auto* first = buildLegend(band, "ppLegenda1", QStringLiteral("Legenda Habilitações"), 9.0, legends_[0].pipeline);
    auto* second = buildLegend(band, "ppLegenda2", QStringLiteral("Legenda Conforme Para"), 16.7,
                               legends_[1].pipeline);
    second->setShiftRelativeTo(first);
    auto* third = buildLegend(band, "ppLegenda3", QStringLiteral("Legenda Anomalias"), 23.8, legends_[2].pipeline);
    third->setShiftRelativeTo(second);

    auto* signatures = make<TppRegion>(band, "ppRegiaoAssinatura", 0.0, 36.8, 273.8, 22.5);
    signatures->setAnchorBottom(true);
    for (const auto& [name, x] : {std::pair{"ppLinhaAssinatura1", 8.7}, std::pair{"ppLinhaAssinatura2", 185.5}}) {
        auto* line = make<TppLine>(signatures, name, x, 48.4, 81.8, 0.3);
        line->setPosition(lpTop);
    }
    label(signatures, "ppAssinatura1", QStringLiteral("Inspetor da Rastreabilidade"), 32.2, 50.0, 34.6, 3.4, 8,
          false, taCentered);
    label(signatures, "ppAssinatura2", QStringLiteral("Supervisor da Rastreabilidade"), 206.9, 50.0, 38.4, 3.4, 8,
          false, taCentered);
}

TppSubReport* SampleReport::buildLegend(TppBand* band, const QString& name, const QString& title, double top,
                                        TppBDEPipeline* pipeline)
{
    auto* sub = new TppSubReport(band);
    sub->setObjectName(QStringLiteral("ppSub") + name.mid(2));
    sub->setBounds(0.0, top, 284.3, 5.0);
    sub->setKeepTogether(true);
    TppChildReport& child = *sub->childReport();
    child.setObjectName(QStringLiteral("ppChild") + name.mid(2));
    child.setDataPipeline(pipeline);
    auto* titleBand = new TppTitleBand(&child);
    titleBand->setHeight(6.35);
    const QByteArray prefix = name.toLatin1();
    box(titleBand, (prefix + "Caixa").constData(), 0.3, 1.1, 107.2, 5.3, ppColor::clSilver);
    auto* caption = label(titleBand, (prefix + "Titulo").constData(), title, 2.1, 2.0, 100.0, 4.0, 9, true);
    (void)caption;
    auto* detail = new TppDetailBand(&child);
    detail->setHeight(4.0);
    dbText(detail, (prefix + "Descricao").constData(), pipeline, "DESCRICAO", 2.1, 0.3, 103.2, 3.4, 8);
    vline(detail, (prefix + "Esquerda").constData(), 0.3, 4.0, false);
    vline(detail, (prefix + "Direita").constData(), 107.5, 4.0, false);
    auto* summary = new TppSummaryBand(&child);
    summary->setHeight(0.8);
    auto* closing = make<TppLine>(summary, (prefix + "Fecho").constData(), 0.3, 0.0, 107.2, 0.3);
    closing->setPosition(lpTop);
    return sub;
}

void SampleReport::loadSection()
{
    const int section = sections_.pipeline->fieldValue(QStringLiteral("NUMERO_CAMARA")).toInt();
    if (section == loadedSection_)
        return;  // a reprint on a continuation page: the data are loaded
    const size_t index = size_t(section - 1);
    lots_.dataSet->loadRows(rows_.lotsByChamber.at(index));
    carcasses_.dataSet->loadRows(rows_.carcassesByChamber.at(index));
    loadedSection_ = section;
    ++sectionLoads_;
}

} // namespace r08::sample

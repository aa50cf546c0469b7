#pragma once

#include <QObject>

namespace r08 {

class TDataSource;
class TppBDEPipeline;
class TppChildReport;
class TppCustomReport;
class TppDBText;
class TppDetailBand;
class TppGroup;
class TppGroupHeaderBand;
class TppHeaderBand;
class TppImage;
class TppLabel;
class TppRegion;
class TppReport;
class TppShape;
class TppSubReport;
class TppSummaryBand;
class TppSystemVariable;

// The data sources the report reads, one per dataset chain.
struct ReportSources {
    TDataSource* relatorio;          // one row per chamber of the day
    TDataSource* classificado;       // the sides of the current chamber
    TDataSource* resumo;             // the day's summary
    TDataSource* lotes;              // the lot numbers of the current chamber
    TDataSource* legenda;            // classification codes
    TDataSource* legendaAnomalias;   // anomaly codes
    TDataSource* conformePara;       // conforming destinations
};

// The chilling-chamber mapping report "ppRel", A4 landscape, in
// millimetres: a page header with the logo, the title and the filters; one
// section per chamber, each on a new page, with its header (closing date,
// count, lot numbers 8 across) and its sides in two newspaper columns
// grouped by lot; a page footer; then the summary per chamber with totals,
// three legends and the signature lines.
//
// The layout is the design only: what changes while it prints (captions,
// logo, visibility, colours, per-chamber data) is set by the window that
// owns it, through the objects named below.
class ReportLayout : public QObject {
    Q_OBJECT
public:
    ReportLayout(const ReportSources& sources, QObject* parent = nullptr);

    // What varies from run to run, row to row, in one place each.
    // The destination and lot filters as the page header names them.
    void setFilterCaptions(const QString& destinos, const QString& lotes);
    // The chamber header counts half carcasses when the company classifies
    // each side on its own, whole carcasses otherwise.
    void setCountCaption(bool perSide);
    // The "Conforme Para" cell of the row about to print: white on red for
    // a carcass sent to rendering, black on white otherwise.
    void markRenderingRow(bool rendering);

    TppReport* ppRel;

    TppBDEPipeline* ppBDEPipeline1;   // chambers (main)
    TppBDEPipeline* ppBDEPipeline2;   // sides of a chamber
    TppBDEPipeline* ppBDEPipeline3;   // classification legend
    TppBDEPipeline* ppBDEPipeline4;   // summary
    TppBDEPipeline* ppBDEPipeline5;   // lots of a chamber
    TppBDEPipeline* ppBDEPipeline6;   // anomaly legend
    TppBDEPipeline* ppResumoConformePara;  // conforming-destination legend

    // Page header.
    TppHeaderBand* ppHeaderBand2 = nullptr;
    TppImage* ppImage2 = nullptr;
    TppLabel* pplblProcedencia = nullptr;
    TppLabel* pplblLote = nullptr;
    // Chamber section.
    TppGroup* ppGroup2 = nullptr;
    TppGroupHeaderBand* ppGroupHeaderBand2 = nullptr;
    TppLabel* ppLabel18 = nullptr;
    TppDetailBand* ppDetailBand3 = nullptr;
    TppSubReport* ppSubReport4 = nullptr;
    // Carcass list.
    TppDetailBand* ppDetailBand6 = nullptr;
    TppRegion* ppRegionConformePara = nullptr;
    TppRegion* ppRegionDadosConformePara = nullptr;
    TppShape* ppShape45 = nullptr;
    TppDBText* ppDBText4 = nullptr;
    TppRegion* ppRegionTotalPorLote = nullptr;
    // Page footer.
    TppLabel* ppLabel40 = nullptr;
    TppSystemVariable* ppSystemVariable2 = nullptr;
    // Summary.
    TppSummaryBand* ppSummaryBand4 = nullptr;
    TppSummaryBand* ppSummaryBand5 = nullptr;
    TppRegion* ppRegionResumoConformePara = nullptr;
    TppRegion* ppRegionResumoDadosConformePara = nullptr;
    TppRegion* ppRegionResumoTotalConformePara = nullptr;
    TppSubReport* ppSubReport3 = nullptr;
    TppRegion* ppRegionAssinatura = nullptr;

private:
    void buildPageSetup();
    void buildPageHeader();
    void buildChamberHeader();
    void buildLotList(TppGroupHeaderBand* band);
    void buildChamberDetail();
    void buildCarcassColumnHeader(TppCustomReport& child);
    void buildCarcassRow(TppCustomReport& child);
    void buildLotFooter(TppCustomReport& child);
    void buildPageFooter();
    void buildSummary();
    void buildSummaryTitles(TppCustomReport& child);
    void buildSummaryRow(TppCustomReport& child);
    void buildSummaryTotals(TppSummaryBand* band);
    TppSubReport* buildLegend(TppSummaryBand* band, const char* subName, const char* childName, double top,
                              double titleBandHeight, double titleTop, const QString& title,
                              TppBDEPipeline* pipeline);
    void buildSignatures(TppSummaryBand* band);
};

} // namespace r08

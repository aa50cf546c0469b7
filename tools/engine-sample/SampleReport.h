#pragma once

#include "SampleData.h"
#include "TppReport.h"
#include "TppSubReport.h"

#include <QObject>

namespace r08::sample {

// A synthetic report that uses every feature of the engine: page header
// with a logo, sections that start on new pages with a reprinted header,
// an 8-across child report, a two-column newspaper child report with
// kept-together groups, counts and colours set by band events, a stretching
// memo, a hidden region, a summary on a new page with stretching rows,
// totals, stacked legends and a signature block, and "page n of m".
//
// The per-section datasets are reloaded by the section header's event, as a
// real report reloads them from its database.
class SampleReport : public QObject {
    Q_OBJECT
public:
    explicit SampleReport(const SampleSize& size = {}, QObject* parent = nullptr);

    TppReport* report() const { return report_; }
    // How many times each section's datasets were loaded in the last run.
    int sectionLoads() const { return sectionLoads_; }

private:
    void buildPageHeader();
    void buildSectionHeader();
    void buildLotList(TppBand* band);
    void buildCarcassList(TppBand* band);
    void buildCarcassColumns(TppCustomReport& child);
    void buildPageFooter();
    void buildSummary();
    void buildSummaryTable(TppCustomReport& child);
    void buildSummaryFooter(TppBand* band);
    TppSubReport* buildLegend(TppBand* band, const QString& name, const QString& title, double top,
                              TppBDEPipeline* pipeline);
    void loadSection();

    SampleRows rows_;
    TppReport* report_;
    Table sections_;
    Table lots_;
    Table carcasses_;
    Table summary_;
    Table legends_[3];
    TppGroup* sectionGroup_ = nullptr;
    int loadedSection_ = 0;
    int sectionLoads_ = 0;
};

} // namespace r08::sample

#pragma once

#include "SampleData.h"

#include <QObject>

namespace r08 {
class ReportLayout;
class TppReport;
}

namespace r08::sample {

// The chilling-chamber mapping report's own definition (ReportLayout) over
// a generated day held in memory. What the report window does while the
// report prints is done here without a database: the captions, a chamber's
// lots and sides loaded only when the chamber changes, rendering rows white
// on red, the legends refilled before the summary's totals.
//
// A demonstration of the engine, and its test bed on a real layout: many
// pages, sections on new pages with reprinted headers, an 8-across and a
// two-column child report with kept-together groups, rows and memos that
// stretch, stacked legends, a signature block and "page n of m".
class SampleReport : public QObject {
    Q_OBJECT
public:
    explicit SampleReport(const SampleSize& size = {}, QObject* parent = nullptr);

    TppReport* report() const;
    // The definition's objects, for those who change or look for them.
    ReportLayout& layout() const { return *layout_; }
    // How many times a chamber's datasets were loaded in the last run.
    int sectionLoads() const { return sectionLoads_; }

private:
    void bindBandEvents();
    void startRun();
    void loadChamber();
    void colourRow();
    void refillLegends();

    SampleRows rows_;
    DataSetChain relatorio_;
    DataSetChain classificado_;
    DataSetChain lotes_;
    DataSetChain resumo_;
    DataSetChain legenda_;
    DataSetChain legendaAnomalias_;
    DataSetChain conformePara_;
    ReportLayout* layout_;
    int loadedCamara_ = 0;
    int sectionLoads_ = 0;
};

} // namespace r08::sample

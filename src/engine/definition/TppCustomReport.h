#pragma once

#include "TppBand.h"
#include "TppBDEPipeline.h"
#include "TppPrinterSetup.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

namespace r08 {

class TppGroup;

// Order in which a multi-column report fills its columns.
enum TppColumnTraversal {
    ctTopToBottom,  // down the first column, then the next ("newspaper")
    ctLeftToRight,  // across the columns, then the next row
};

// What a main report and a child report share: page set-up, the pipeline
// it walks, its bands and groups, its columns.
class TppCustomReport : public QObject {
    Q_OBJECT
public:
    explicit TppCustomReport(QObject* parent = nullptr);
    ~TppCustomReport() override;

    TppPrinterSetup& printerSetup() { return printerSetup_; }
    const TppPrinterSetup& printerSetup() const { return printerSetup_; }

    // Read from its first record to its end. Without a pipeline the detail
    // band prints once.
    TppBDEPipeline* dataPipeline() const { return dataPipeline_; }
    void setDataPipeline(TppBDEPipeline* pipeline) { dataPipeline_ = pipeline; }

    // Bands are created by constructing them with this report
    // (new TppDetailBand(report)); nullptr when the report has none.
    TppTitleBand* titleBand() const;
    TppHeaderBand* headerBand() const;
    TppColumnHeaderBand* columnHeaderBand() const;
    TppDetailBand* detailBand() const;
    TppColumnFooterBand* columnFooterBand() const;
    TppFooterBand* footerBand() const;
    TppSummaryBand* summaryBand() const;
    TppBand* band(BandKind kind) const;

    // Groups from the outermost to the innermost.
    const std::vector<TppGroup*>& groups() const { return groups_; }

    // Columns. Positions are measured from the left edge of the report's
    // area; when none are given, a single column starts at that edge and
    // several columns start at the left margin, one column width apart.
    int columns() const { return columns_; }
    void setColumns(int columns);
    double columnWidth() const { return columnWidth_; }
    void setColumnWidth(double mm) { columnWidth_ = mm; }
    const std::vector<double>& columnPositions() const { return columnPositions_; }
    void setColumnPositions(std::vector<double> positions) { columnPositions_ = std::move(positions); }
    TppColumnTraversal columnTraversal() const { return columnTraversal_; }
    void setColumnTraversal(TppColumnTraversal traversal) { columnTraversal_ = traversal; }
    // Left edge of each column, from the left of the report's area.
    std::vector<double> effectiveColumnLefts() const;

private:
    friend class TppBand;
    friend class TppGroup;
    void registerBand(TppBand* band);
    void registerGroup(TppGroup* group) { groups_.push_back(group); }

    TppPrinterSetup printerSetup_;
    QPointer<TppBDEPipeline> dataPipeline_;
    std::array<TppBand*, 9> bands_{};
    std::vector<TppGroup*> groups_;
    int columns_ = 1;
    double columnWidth_ = 0;
    std::vector<double> columnPositions_;
    TppColumnTraversal columnTraversal_ = ctTopToBottom;
};

} // namespace r08

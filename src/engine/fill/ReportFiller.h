#pragma once

#include "Flow.h"

#include <functional>
#include <vector>

namespace r08 {
class TppBand;
class TppCustomReport;
class TppDBCalc;
class TppGroup;
class TppReport;

class ColumnFlow;
class PageFlow;
struct FillContext;

// Walks one report's pipeline and prints its bands: groups with their
// headers and footers, details, calcs, title and summary. The main report
// fills pages; a child report fills the space its parent gives it.
class ReportFiller {
public:
    ReportFiller(FillContext& context, TppCustomReport& report);

    // The whole main report, page after page.
    void fillMain(TppReport& report);
    // A child report from (x, y) on the parent's page; returns where it ends
    // on the page it ends on. When its dataset has no record it prints what
    // the child report's noRecords() says: by default nothing.
    double fillChild(Flow& parent, double x, double width, double y);

private:
    // Where the filler stands in its data: put back with a layout that is
    // undone (the layout itself is a LayoutTrial's to undo).
    struct Position {
        int recNo = -1;
        std::vector<double> calcs;
        size_t openGroups = 0;
    };

    void printRecords(Flow& flow);
    void printSummary(Flow& flow);
    void printLevel(size_t level, Flow& flow);
    void printDetail(Flow& flow);
    bool nextRecordBreaks(size_t level) const;
    bool isLastRecord() const;
    void keepTogether(const TppGroup& group, Flow& flow, const std::function<void()>& body);
    bool fitsWhereItStarts(Flow& flow, const std::function<void()>& body);
    bool fitsAFreshArea(Flow& flow, const std::function<void()>& body);
    Position position() const;
    void moveTo(const Position& position);

    void print(TppBand* band, Flow& flow, bool countsAsContent);
    void printFrame(TppBand* band, Flow& flow);
    bool startColumn(ColumnFlow& flow);
    void reprintGroupHeaders(Flow& flow);
    void reprintHeader(TppBand* band, Flow& flow);
    double frameHeight() const;

    void collectCalcs();
    void resetCalcs(const TppGroup* group);
    void accumulateCalcs();

    FillContext& context_;
    TppCustomReport& report_;
    std::vector<TppDBCalc*> calcs_;
    std::vector<const TppGroup*> openGroups_;
    ColumnFlow* columns_ = nullptr;
};

} // namespace r08

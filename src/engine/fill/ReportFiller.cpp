#include "ReportFiller.h"

#include "BandPrinter.h"
#include "ColumnFlow.h"
#include "FillContext.h"
#include "Millimetres.h"
#include "LayoutTrial.h"
#include "PageFlow.h"
#include "TppBDEPipeline.h"
#include "TppChildReport.h"
#include "TppDBCalc.h"
#include "TppGroup.h"
#include "TppRegion.h"
#include "TppReport.h"

namespace r08 {

namespace {

void collectCalcsOf(const std::vector<TppComponent*>& components, std::vector<TppDBCalc*>& out)
{
    for (TppComponent* component : components) {
        if (auto* calc = qobject_cast<TppDBCalc*>(component))
            out.push_back(calc);
        else if (auto* region = qobject_cast<TppRegion*>(component))
            collectCalcsOf(region->components(), out);
    }
}

double designHeightOf(const TppBand* band) { return band && band->visible() ? band->height() : 0.0; }

// A child report over an empty pipeline prints nothing unless it asks to
// print its bands without rows.
bool skipsEmptyPipeline(const TppCustomReport& report)
{
    const TppBDEPipeline* pipeline = report.dataPipeline();
    if (!pipeline || pipeline->hasRecords())
        return false;
    const auto* child = qobject_cast<const TppChildReport*>(&report);
    return !child || child->noRecords() == nrPrintNothing;
}

} // namespace

ReportFiller::ReportFiller(FillContext& context, TppCustomReport& report)
    : context_(context)
    , report_(report)
{
    collectCalcs();
}

void ReportFiller::collectCalcs()
{
    for (int kind = 0; kind <= int(BandKind::Summary); ++kind)
        if (const TppBand* band = report_.band(BandKind(kind)))
            collectCalcsOf(band->components(), calcs_);
    for (const TppGroup* group : report_.groups()) {
        collectCalcsOf(group->headerBand()->components(), calcs_);
        collectCalcsOf(group->footerBand()->components(), calcs_);
    }
}

void ReportFiller::resetCalcs(const TppGroup* group)
{
    for (TppDBCalc* calc : calcs_)
        if (!group || calc->resetGroup() == group)
            calc->reset();
}

void ReportFiller::accumulateCalcs()
{
    for (TppDBCalc* calc : calcs_)
        calc->accumulate();
}

void ReportFiller::print(TppBand* band, Flow& flow, bool countsAsContent)
{
    if (columns_ && band != report_.detailBand())
        columns_->setCellMode(false);
    BandPrinter(context_, flow).print(band, countsAsContent);
}

void ReportFiller::printFrame(TppBand* band, Flow& flow)
{
    FrameScope frame(flow);
    print(band, flow, false);
}

void ReportFiller::reprintGroupHeaders(Flow& flow)
{
    for (const TppGroup* group : openGroups_)
        if (group->reprintOnSubsequentPage())
            reprintHeader(group->headerBand(), flow);
}

// A header repeated on a continuation page prints whole when it takes at
// most half of the room left there. A taller one (a child report listing
// hundreds of rows) printed whole where its group began; repeated, it shows
// its own objects at their designed height, so that the group's records
// still have room. Refusing it instead would fail the whole report on a big
// day, and repeating it whole could leave no room for a child report's own
// column header.
void ReportFiller::reprintHeader(TppBand* band, Flow& flow)
{
    const double room = flow.bottom() - flow.y();
    if (tryLayout(context_, flow, [&] { printFrame(band, flow); },
                  [&](double height) { return height <= room / 2 + kEpsilon; }))
        return;
    FrameScope frame(flow);
    BandPrinter(context_, flow).printOwnObjects(*band);
}

void ReportFiller::fillMain(TppReport& report)
{
    PageFlow flow(context_, report);
    flow.setFooterReserve(report.footerBand() ? report.footerBand()->height() : 0.0);
    flow.onPageStart = [&] {
        print(report.headerBand(), flow, false);
        print(report.columnHeaderBand(), flow, false);
        reprintGroupHeaders(flow);
    };
    flow.onPageEnd = [&] {
        print(report.columnFooterBand(), flow, false);
        flow.enterFooterSpace();
        print(report.footerBand(), flow, false);
    };
    // The first page's header reads the first record, wherever an earlier
    // generation (the preview, before a print from it) left the data.
    if (TppBDEPipeline* pipeline = report.dataPipeline())
        pipeline->first();
    flow.startFirstPage();
    print(report.titleBand(), flow, true);
    printRecords(flow);
    printSummary(flow);
    flow.endLastPage();
}

void ReportFiller::printSummary(Flow& flow)
{
    TppSummaryBand* summary = report_.summaryBand();
    if (!summary)
        return;
    if (summary->newPage() && flow.hasContent())
        flow.breakArea();
    print(summary, flow, true);
}

double ReportFiller::frameHeight() const
{
    double height = designHeightOf(report_.columnHeaderBand());
    for (const TppGroup* group : openGroups_)
        if (group->reprintOnSubsequentPage())
            height += designHeightOf(group->headerBand());
    return height;
}

bool ReportFiller::startColumn(ColumnFlow& flow)
{
    if (!flow.freshArea() && flow.y() + frameHeight() > flow.bottom() + kEpsilon)
        return false;
    printFrame(report_.columnHeaderBand(), flow);
    reprintGroupHeaders(flow);
    return true;
}

double ReportFiller::fillChild(Flow& parent, double x, double width, double y)
{
    if (skipsEmptyPipeline(report_))
        return y;
    ColumnFlow flow(parent, x, width, report_.effectiveColumnLefts(), report_.columnWidth(),
                    report_.columnTraversal(), y);
    columns_ = &flow;
    flow.setFrameHeight(designHeightOf(report_.columnHeaderBand()));
    flow.onColumnEnd = [&] {
        // A footer with nothing to print leaves the column where it ends.
        TppColumnFooterBand* footer = report_.columnFooterBand();
        if (!footer || (footer->height() <= 0 && footer->components().empty()))
            return;
        if (footer->alignToBottom())
            flow.advance(std::max(0.0, flow.bottom() - footer->height() - flow.y()));
        printFrame(footer, flow);
    };
    flow.onColumnStart = [&] { return startColumn(flow); };
    print(report_.titleBand(), flow, true);
    flow.startColumns();
    printRecords(flow);
    printSummary(flow);
    flow.onColumnEnd();
    columns_ = nullptr;
    return flow.endY();
}

void ReportFiller::printRecords(Flow& flow)
{
    resetCalcs(nullptr);
    openGroups_.clear();
    TppBDEPipeline* pipeline = report_.dataPipeline();
    if (!pipeline) {
        printLevel(0, flow);
        return;
    }
    const WalkScope walk(context_.progress, pipeline);
    pipeline->first();
    while (pipeline->hasRecords()) {
        printLevel(0, flow);
        if (isLastRecord())
            break;
        pipeline->next();
    }
}

void ReportFiller::printLevel(size_t level, Flow& flow)
{
    const auto& groups = report_.groups();
    if (level == groups.size()) {
        printDetail(flow);
        return;
    }
    const TppGroup& group = *groups[level];
    if (group.newPage() && flow.hasContent())
        flow.breakArea();
    keepTogether(group, flow, [&] {
        resetCalcs(&group);
        print(group.headerBand(), flow, true);
        openGroups_.push_back(&group);
        for (;;) {
            printLevel(level + 1, flow);
            if (nextRecordBreaks(level))
                break;
            report_.dataPipeline()->next();
        }
        openGroups_.pop_back();
        print(group.footerBand(), flow, true);
    });
}

void ReportFiller::printDetail(Flow& flow)
{
    accumulateCalcs();
    if (columns_)
        columns_->setCellMode(true);
    print(report_.detailBand(), flow, true);
}

bool ReportFiller::isLastRecord() const
{
    const TppBDEPipeline* pipeline = report_.dataPipeline();
    return !pipeline || !pipeline->hasRecords() || pipeline->recNo() + 1 >= pipeline->dataSet()->recordCount();
}

bool ReportFiller::nextRecordBreaks(size_t level) const
{
    if (isLastRecord())
        return true;
    const auto& groups = report_.groups();
    for (size_t i = 0; i <= level && i < groups.size(); ++i) {
        const TppGroup& group = *groups[i];
        if (group.breakName().isEmpty() || !group.dataPipeline())
            continue;
        const QVariant current = group.dataPipeline()->fieldValue(group.breakName());
        const QVariant next = group.dataPipeline()->nextFieldValue(group.breakName());
        if (current != next)
            return true;
    }
    return false;
}

void ReportFiller::keepTogether(const TppGroup& group, Flow& flow, const std::function<void()>& body)
{
    if (!group.keepTogether() || !flow.hasContent()) {
        body();
        return;
    }
    // Tried where it starts. When it would need another column or page it is
    // undone; if it fits a fresh column it is printed from the top of the
    // next one, otherwise it is printed here and split.
    if (fitsWhereItStarts(flow, body))
        return;
    if (fitsAFreshArea(flow, body))
        flow.breakArea();
    body();
}

// Prints body on trial; when it would need another area, everything it did
// is undone and the answer is false.
bool ReportFiller::fitsWhereItStarts(Flow& flow, const std::function<void()>& body)
{
    const Position start = position();
    if (tryLayout(context_, flow, body))
        return true;
    moveTo(start);
    return false;
}

bool ReportFiller::fitsAFreshArea(Flow& flow, const std::function<void()>& body)
{
    const Position start = position();
    const bool fits = fitsHeight(context_, flow, body, flow.freshHeight());
    moveTo(start);
    return fits;
}

ReportFiller::Position ReportFiller::position() const
{
    Position p;
    if (const TppBDEPipeline* pipeline = report_.dataPipeline())
        p.recNo = pipeline->recNo();
    for (const TppDBCalc* calc : calcs_)
        p.calcs.push_back(calc->value());
    p.openGroups = openGroups_.size();
    return p;
}

void ReportFiller::moveTo(const Position& p)
{
    if (TppBDEPipeline* pipeline = report_.dataPipeline())
        pipeline->gotoRecNo(p.recNo);
    for (size_t i = 0; i < calcs_.size(); ++i)
        calcs_[i]->restore(p.calcs[i]);
    openGroups_.resize(p.openGroups);
}

} // namespace r08

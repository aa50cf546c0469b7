/*
 * Builds report bands and their kinds. Each band's QObject parent is the one given or, failing
 * that, its report. Every kind except group header and footer registers itself with the report;
 * those two are parented to their group and keep a pointer to it. A band deletes its components
 * when destroyed, and fireBeforePrint calls the handler only when one is set.
 */
#include "TppBand.h"

#include "TppCustomReport.h"
#include "TppGroup.h"

namespace r08 {

TppBand::TppBand(TppCustomReport* report, BandKind kind, QObject* parent)
    : QObject(parent ? parent : report)
    , report_(report)
    , kind_(kind)
{
    // Group bands are not registered with the report here.
    if (kind != BandKind::GroupHeader && kind != BandKind::GroupFooter)
        report->registerBand(this);
}

// Components are deleted with the band.
TppBand::~TppBand() { deleteComponents(); }

void TppBand::fireBeforePrint()
{
    if (beforePrint_)
        beforePrint_(this);
}

TppTitleBand::TppTitleBand(TppCustomReport* report) : TppBand(report, BandKind::Title) {}
TppHeaderBand::TppHeaderBand(TppCustomReport* report) : TppBand(report, BandKind::Header) {}
TppColumnHeaderBand::TppColumnHeaderBand(TppCustomReport* report)
    : TppBand(report, BandKind::ColumnHeader)
{
}
TppDetailBand::TppDetailBand(TppCustomReport* report) : TppBand(report, BandKind::Detail) {}
TppColumnFooterBand::TppColumnFooterBand(TppCustomReport* report)
    : TppBand(report, BandKind::ColumnFooter)
{
}
TppFooterBand::TppFooterBand(TppCustomReport* report) : TppBand(report, BandKind::Footer) {}
TppSummaryBand::TppSummaryBand(TppCustomReport* report) : TppBand(report, BandKind::Summary) {}

TppGroupHeaderBand::TppGroupHeaderBand(TppGroup* group)
    : TppBand(group->report(), BandKind::GroupHeader, group)
    , group_(group)
{
}

TppGroupFooterBand::TppGroupFooterBand(TppGroup* group)
    : TppBand(group->report(), BandKind::GroupFooter, group)
    , group_(group)
{
}

} // namespace r08

/*
 * Constructing a group creates its header and footer bands and appends the group to its report's
 * list, after the earlier groups.
 */
#include "TppGroup.h"

#include "TppBand.h"
#include "TppCustomReport.h"

namespace r08 {

TppGroup::TppGroup(TppCustomReport* report)
    : QObject(report)
    , report_(report)
{
    header_ = new TppGroupHeaderBand(this);
    footer_ = new TppGroupFooterBand(this);
    report->registerGroup(this);
}

TppBDEPipeline* TppGroup::dataPipeline() const
{
    return dataPipeline_ ? dataPipeline_.data() : report_->dataPipeline();
}

} // namespace r08

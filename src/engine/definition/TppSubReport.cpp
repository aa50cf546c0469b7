/*
 * Creates each subreport's child report at construction and keeps a link from the child report
 * back to its subreport.
 */
#include "TppSubReport.h"

#include "TppChildReport.h"

namespace r08 {

TppSubReport::TppSubReport(TppContainer* container)
    : TppComponent(container)
    , childReport_(new TppChildReport(this))
{
}

TppSubReport::~TppSubReport() = default;

TppChildReport::TppChildReport(TppSubReport* subReport)
    : TppCustomReport(subReport)
    , subReport_(subReport)
{
}

} // namespace r08

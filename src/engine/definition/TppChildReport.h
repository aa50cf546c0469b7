#pragma once

#include "TppCustomReport.h"

namespace r08 {

class TppSubReport;

// The report inside a sub-report object. It prints within its parent's
// pages: its area starts at the sub-report's left edge and flows down the
// parent's pages from the sub-report's position.
class TppChildReport : public TppCustomReport {
    Q_OBJECT
public:
    explicit TppChildReport(TppSubReport* subReport);

    TppSubReport* subReport() const { return subReport_; }

private:
    TppSubReport* subReport_;
};

} // namespace r08

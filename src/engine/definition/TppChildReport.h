#pragma once

#include "TppCustomReport.h"

namespace r08 {

class TppSubReport;

// What a child report prints when its pipeline has no record.
enum TppNoRecords {
    nrPrintNothing,      // nothing at all: the sub-report takes no room
    nrPrintWithoutRows,  // what it prints over records but the rows: title,
                         // column header and footer, summary; calcs at zero
};

// The report inside a sub-report object. It prints within its parent's
// pages: its area starts at the sub-report's left edge and flows down the
// parent's pages from the sub-report's position.
class TppChildReport : public TppCustomReport {
    Q_OBJECT
public:
    explicit TppChildReport(TppSubReport* subReport);

    TppSubReport* subReport() const { return subReport_; }

    // nrPrintNothing unless set.
    TppNoRecords noRecords() const { return noRecords_; }
    void setNoRecords(TppNoRecords noRecords) { noRecords_ = noRecords; }

private:
    TppSubReport* subReport_;
    TppNoRecords noRecords_ = nrPrintNothing;
};

} // namespace r08

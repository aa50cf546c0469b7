#pragma once

#include "TppComponent.h"

namespace r08 {

class TppChildReport;

// A child report printed inside a band, at the object's position. The child
// flows on with its parent's pages; the band grows with it.
class TppSubReport : public TppComponent {
    Q_OBJECT
public:
    explicit TppSubReport(TppContainer* container);
    ~TppSubReport() override;

    TppChildReport* childReport() const { return childReport_; }

    bool isDynamic() const override { return true; }

private:
    TppChildReport* childReport_;
};

} // namespace r08

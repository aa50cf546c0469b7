#pragma once

#include "Flow.h"

#include <functional>

namespace r08 {
class TppReport;
}

namespace r08 {

struct FillContext;

// The body of the main report's pages: from below the page's headers down
// to the top of the page footer's space. Breaking the area ends the page
// and starts the next one; the report's filler prints the page frame
// (footer, header, reprinted group headers) through the hooks.
class PageFlow : public Flow {
public:
    PageFlow(FillContext& context, TppReport& report);

    // Called to end a page (before it is left) and to start one (after it
    // is added, with the position at the top margin).
    std::function<void()> onPageEnd;
    std::function<void()> onPageStart;

    void startFirstPage();
    void endLastPage();

    int pageIndex() const override { return pageIndex_; }
    double left() const override;
    double width() const override;
    double y() const override { return y_; }
    double freshHeight() const override { return bottom_ - bodyTop_; }
    void advance(double h) override { y_ += h; }
    bool hasContent() const override { return hasContent_; }
    void markContent() override { hasContent_ = true; }
    bool freshArea() const override { return true; }
    FlowState state() const override;
    void restore(const FlowState& state) override;

    // Space kept free at the bottom of every page for the page footer.
    void setFooterReserve(double mm);
    double footerTop() const;
    // Moves to the page footer's space (while the page ends).
    void enterFooterSpace();

protected:
    double areaBottom() const override { return bottom_; }
    void doBreakArea() override;

private:
    void startPage();
    void endPage(bool last);

    FillContext& context_;
    TppReport& report_;
    int pageIndex_ = -1;
    double y_ = 0;
    double bottom_ = 0;
    double bodyTop_ = 0;
    double footerReserve_ = 0;
    bool hasContent_ = false;
};

} // namespace r08

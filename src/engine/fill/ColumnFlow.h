#pragma once

#include "Flow.h"

#include "TppCustomReport.h"

#include <functional>
#include <vector>

namespace r08 {

// The area of a child report inside its parent's flow. One column, or
// several: filled top to bottom ("newspaper": down a column, then the next
// column from the same top, then the next page), or left to right (detail
// records side by side across the columns, then the next row).
//
// The child's bands are laid where this flow says; when its last column is
// full it asks the parent flow for a new area and continues at the parent's
// new position, under whatever the parent printed at the top of that page.
class ColumnFlow : public Flow {
public:
    ColumnFlow(Flow& parent, double originX, double originWidth, std::vector<double> columnLefts,
               double columnWidth, TppColumnTraversal traversal, double startY);

    // Called before the flow leaves a column, and after it has moved to a
    // new one to print its headers; onColumnStart returns false when the
    // column cannot hold them, and the flow moves on again.
    std::function<void()> onColumnEnd;
    std::function<bool()> onColumnStart;

    // Left to right only: while on, bands are cells of a row (detail
    // records); while off, bands take a whole row of their own.
    void setCellMode(bool on);

    int pageIndex() const override { return parent_.pageIndex(); }
    double left() const override;
    double width() const override;
    double y() const override { return y_; }
    double freshHeight() const override;
    void advance(double h) override;
    bool hasContent() const override { return hasContent_; }
    void markContent() override { hasContent_ = true; }
    bool freshArea() const override { return fresh_; }
    FlowState state() const override;
    void restore(const FlowState& state) override;

    // Columns start at the current position (below the child's title); the
    // first column's headers print, or the flow moves on until they fit.
    void startColumns();
    // Lowest point reached on the current page, across the columns.
    double endY() const;
    int column() const { return column_; }
    int columnCount() const { return int(columnLefts_.size()); }

    // Height of the headers that start each column.
    void setFrameHeight(double mm) { frameHeight_ = mm; }

protected:
    double areaBottom() const override { return parent_.bottom(); }
    void doBreakArea() override;

private:
    void finishRow();
    void moveToNextColumn();

    Flow& parent_;
    double originX_;
    double originWidth_;
    std::vector<double> columnLefts_;
    double columnWidth_;
    TppColumnTraversal traversal_;
    double y_;
    double columnTop_;
    double maxY_;
    double rowHeight_ = 0;
    double frameHeight_ = 0;
    int column_ = 0;
    bool cellMode_ = false;
    bool hasContent_ = false;
    bool fresh_ = false;
};

} // namespace r08

#include "ColumnFlow.h"

#include <algorithm>

namespace r08 {

namespace {
bool leftToRight(TppColumnTraversal t) { return t == ctLeftToRight; }
} // namespace

ColumnFlow::ColumnFlow(Flow& parent, double originX, double originWidth, std::vector<double> columnLefts,
                       double columnWidth, TppColumnTraversal traversal, double startY)
    : parent_(parent)
    , originX_(originX)
    , originWidth_(originWidth)
    , columnLefts_(std::move(columnLefts))
    , columnWidth_(columnWidth)
    , traversal_(traversal)
    , y_(startY)
    , columnTop_(startY)
    , maxY_(startY)
{
    if (columnLefts_.empty())
        columnLefts_.push_back(0.0);
    // A child that starts at the top of an empty page has a whole area.
    fresh_ = parent_.emptyFreshArea();
}


double ColumnFlow::left() const
{
    const int column = leftToRight(traversal_) && !cellMode_ ? 0 : column_;
    return originX_ + columnLefts_[size_t(column)];
}

double ColumnFlow::width() const
{
    if (columnLefts_.size() == 1 || columnWidth_ <= 0)
        return columnWidth_ > 0 ? columnWidth_ : originWidth_;
    return columnWidth_;
}

void ColumnFlow::setCellMode(bool on)
{
    if (!leftToRight(traversal_) || on == cellMode_)
        return;
    // A band that is not a cell takes a row of its own.
    if (!on)
        finishRow();
    cellMode_ = on;
}

void ColumnFlow::finishRow()
{
    if (column_ > 0 || rowHeight_ > 0) {
        y_ += rowHeight_;
        rowHeight_ = 0;
        column_ = 0;
    }
}

void ColumnFlow::advance(double h)
{
    if (leftToRight(traversal_) && cellMode_) {
        rowHeight_ = std::max(rowHeight_, h);
        maxY_ = std::max(maxY_, y_ + rowHeight_);
        if (++column_ >= columnCount())
            finishRow();
        return;
    }
    y_ += h;
    maxY_ = std::max(maxY_, y_);
}

void ColumnFlow::startColumns()
{
    columnTop_ = maxY_ = y_;
    if (onColumnStart && !onColumnStart())
        breakArea();
}

double ColumnFlow::freshHeight() const
{
    // A column begun at the top of a fresh area is as tall as columns get;
    // otherwise the next page's body, less the column's headers, is.
    if (fresh_)
        return bottom() - columnTop_;
    return parent_.freshHeight() - frameHeight_;
}

double ColumnFlow::endY() const { return std::max({maxY_, y_ + rowHeight_}); }

void ColumnFlow::doBreakArea()
{
    if (onColumnEnd)
        onColumnEnd();
    for (;;) {
        moveToNextColumn();
        if (!onColumnStart || onColumnStart())
            return;
    }
}

void ColumnFlow::moveToNextColumn()
{
    if (!leftToRight(traversal_) && column_ + 1 < columnCount()) {
        ++column_;
        y_ = columnTop_;
    } else {
        parent_.breakArea();
        column_ = 0;
        rowHeight_ = 0;
        y_ = columnTop_ = maxY_ = parent_.y();
        fresh_ = true;
    }
    hasContent_ = false;
}

FlowState ColumnFlow::state() const
{
    return FlowState{y_, columnTop_, maxY_, rowHeight_, column_, hasContent_, fresh_};
}

void ColumnFlow::restore(const FlowState& s)
{
    y_ = s.y;
    columnTop_ = s.columnTop;
    maxY_ = s.maxY;
    rowHeight_ = s.rowHeight;
    column_ = s.column;
    hasContent_ = s.hasContent;
    fresh_ = s.fresh;
}

} // namespace r08

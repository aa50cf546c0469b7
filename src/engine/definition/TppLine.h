#pragma once

#include "TppComponent.h"

namespace r08 {

// Which edge of its box a line is drawn along.
enum TppLinePosition { lpTop, lpBottom, lpLeft, lpRight };

// A straight line along one edge of the object's box. A vertical line that
// stretches with its parent takes the full height of the row it stands in.
class TppLine : public TppComponent {
    Q_OBJECT
public:
    using TppComponent::TppComponent;

    TppLinePosition position() const { return position_; }
    void setPosition(TppLinePosition position) { position_ = position; }
    // Stroke width in points.
    double weight() const { return pen_.width(); }
    void setWeight(double points) { pen_.setWidth(points); }
    TppPen& pen() { return pen_; }
    const TppPen& pen() const { return pen_; }
    bool vertical() const { return position_ == lpLeft || position_ == lpRight; }

private:
    TppLinePosition position_ = lpTop;
    TppPen pen_;
};

} // namespace r08

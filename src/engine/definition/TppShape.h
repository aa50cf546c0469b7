#pragma once

#include "TppComponent.h"

namespace r08 {

// A box with an outline (pen) and a fill (brush).
class TppShape : public TppComponent {
    Q_OBJECT
public:
    using TppComponent::TppComponent;

    TppBrush& brush() { return brush_; }
    const TppBrush& brush() const { return brush_; }
    TppPen& pen() { return pen_; }
    const TppPen& pen() const { return pen_; }

private:
    TppBrush brush_;
    TppPen pen_;
};

} // namespace r08

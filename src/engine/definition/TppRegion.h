#pragma once

#include "TppComponent.h"

namespace r08 {

// A container inside a band. Its printables keep band coordinates. A hidden
// region hides everything inside it. With stretch on, it grows to hold its
// stretching contents.
class TppRegion : public TppComponent, public TppContainer {
    Q_OBJECT
public:
    explicit TppRegion(TppContainer* container);
    ~TppRegion() override;

    TppBrush& brush() { return brush_; }
    const TppBrush& brush() const { return brush_; }
    TppPen& pen() { return pen_; }
    const TppPen& pen() const { return pen_; }
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    bool isDynamic() const override;
    TppBand* band() override { return TppComponent::band(); }
    QObject* containerObject() override { return this; }

private:
    TppBrush brush_;
    TppPen pen_;
    bool stretch_ = false;
};

} // namespace r08

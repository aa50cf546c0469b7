#pragma once

#include "TppTypes.h"

#include <QObject>
#include <QRectF>

#include <vector>

namespace r08 {

class TppComponent;
class TppBand;

// Something that holds printables: a band or a region. Printables keep the
// order in which they were added; later ones are drawn over earlier ones.
class TppContainer {
public:
    virtual ~TppContainer() = default;

    const std::vector<TppComponent*>& components() const { return components_; }
    // The band this container belongs to (itself for a band).
    virtual TppBand* band() = 0;
    virtual QObject* containerObject() = 0;

protected:
    // Owners call this from their destructor, while the list still exists
    // (Qt would delete the children only after it is gone).
    void deleteComponents();

private:
    friend class TppComponent;
    std::vector<TppComponent*> components_;
};

// Base of every printable. Geometry in millimetres: Left from the left edge of
// the band's printable area, Top from the top of the band (also for objects
// inside a region).
class TppComponent : public QObject {
    Q_OBJECT
public:
    explicit TppComponent(TppContainer* container);
    ~TppComponent() override;

    TppContainer* container() const { return container_; }
    TppBand* band() const { return container_->band(); }

    double left() const { return rect_.left(); }
    double top() const { return rect_.top(); }
    double width() const { return rect_.width(); }
    double height() const { return rect_.height(); }
    void setLeft(double mm) { rect_.moveLeft(mm); }
    void setTop(double mm) { rect_.moveTop(mm); }
    void setWidth(double mm) { rect_.setWidth(mm); }
    void setHeight(double mm) { rect_.setHeight(mm); }
    void setBounds(double left, double top, double width, double height);
    const QRectF& rect() const { return rect_; }
    double bottom() const { return rect_.top() + rect_.height(); }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Height follows the container: the object reaches from its top to the
    // container's bottom, however tall the container grows.
    bool parentHeight() const { return parentHeight_; }
    void setParentHeight(bool on) { parentHeight_ = on; }
    // Width follows the container's width (from its left).
    bool parentWidth() const { return parentWidth_; }
    void setParentWidth(bool on) { parentWidth_ = on; }
    // Height grows by as much as the container grows beyond its designed height.
    bool stretchWithParent() const { return stretchWithParent_; }
    void setStretchWithParent(bool on) { stretchWithParent_ = on; }
    // Drawn again on each page on which its band continues.
    bool reprintOnOverFlow() const { return reprintOnOverFlow_; }
    void setReprintOnOverFlow(bool on) { reprintOnOverFlow_ = on; }
    // Placed below another object of the same band, keeping the designed gap
    // below that object's actual end however far it grows.
    TppComponent* shiftRelativeTo() const { return shiftRelativeTo_; }
    void setShiftRelativeTo(TppComponent* other) { shiftRelativeTo_ = other; }
    // Keeps its designed distance to the band's bottom as the band grows:
    // stays below everything else of the band.
    bool anchorBottom() const { return anchorBottom_; }
    void setAnchorBottom(bool on) { anchorBottom_ = on; }
    // Not split across pages: moved whole when it does not fit (unless it is
    // taller than a whole page).
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool on) { keepTogether_ = on; }

    // True for objects whose height depends on their content (stretching
    // texts, stretching regions, child reports).
    virtual bool isDynamic() const { return false; }

private:
    TppContainer* container_;
    QRectF rect_;
    bool visible_ = true;
    bool parentHeight_ = false;
    bool parentWidth_ = false;
    bool stretchWithParent_ = false;
    bool reprintOnOverFlow_ = false;
    TppComponent* shiftRelativeTo_ = nullptr;
    bool anchorBottom_ = false;
    bool keepTogether_ = false;
};

} // namespace r08

#pragma once

#include "TppComponent.h"

#include <QImage>

namespace r08 {

// A bitmap in a frame. Without a picture nothing prints.
class TppImage : public TppComponent {
    Q_OBJECT
public:
    using TppComponent::TppComponent;

    const QImage& picture() const { return picture_; }
    // Takes a copy; a null image clears the picture.
    void setPicture(const QImage& picture) { picture_ = picture; }
    void clearPicture() { picture_ = QImage(); }

    // Scaled to the frame (else drawn at its own size, 96 dots per inch).
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }
    // Centred in the frame.
    bool center() const { return center_; }
    void setCenter(bool on) { center_ = on; }
    // When stretched, keeps the picture's proportions.
    bool maintainAspectRatio() const { return maintainAspectRatio_; }
    void setMaintainAspectRatio(bool on) { maintainAspectRatio_ = on; }

    // Where the picture prints inside a frame (mm), by the rules above.
    QRectF pictureRect(const QRectF& frame) const;

private:
    QImage picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool maintainAspectRatio_ = false;
};

} // namespace r08

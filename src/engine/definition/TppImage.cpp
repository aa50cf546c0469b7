/*
 * Places a picture inside a frame, working in millimetres.
 */
#include "TppImage.h"

namespace r08 {

QRectF TppImage::pictureRect(const QRectF& frame) const
{
    if (picture_.isNull())
        return {};
    QSizeF size;
    if (!stretch_) {
        // Without stretching, a 96-pixel-wide picture is 25.4 mm wide.
        constexpr double kMmPerPixelAt96Dpi = 25.4 / 96.0;
        size = QSizeF(picture_.width() * kMmPerPixelAt96Dpi, picture_.height() * kMmPerPixelAt96Dpi);
    } else if (maintainAspectRatio_) {
        size = QSizeF(picture_.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    } else {
        size = frame.size();
    }
    QRectF rect(frame.topLeft(), size);
    // Centring keeps the size and only moves the rectangle; otherwise the picture sits at the
    // frame's top-left.
    if (center_)
        rect.moveCenter(frame.center());
    return rect;
}

} // namespace r08

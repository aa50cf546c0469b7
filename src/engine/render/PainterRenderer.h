#pragma once

#include "PageModel.h"

#include <QFont>

#include <vector>

class QPainter;

namespace r08 {

// Draws pages of the model with a QPainter on any paint device: the viewer
// at any zoom, a printer, a PDF writer.
class PainterRenderer {
public:
    explicit PainterRenderer(const PageModel& model);

    // Draws the page with its top-left paper corner at the painter's current
    // origin, at the given scale (device pixels per millimetre). Leaves the
    // painter's state as it found it.
    void drawPage(QPainter& painter, const Page& page, double pixelsPerMm) const;

private:
    void drawText(QPainter& painter, const TextItem& text) const;
    void drawLines(QPainter& painter, const TextItem& text, const QRectF& box, int flags) const;
    void drawBox(QPainter& painter, const BoxItem& box) const;
    void drawLine(QPainter& painter, const LineItem& line) const;
    void drawImage(QPainter& painter, const ImageItem& image) const;

    const PageModel& model_;
    std::vector<QFont> fonts_;  // one per font of the model, built once
    mutable int currentFont_ = -1;
};

} // namespace r08

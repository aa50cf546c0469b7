/*
 * Draws one page of a PageModel with any QPainter by visiting each primitive of the page and
 * making the matching QPainter call. Geometry kept in millimetres is multiplied into text units
 * here, and the painter is scaled once per page from those units to device pixels. Fonts are built
 * once per renderer from the model's font specs and picked by each text's font index. currentFont_
 * remembers the last font set, so texts in the same font skip setFont; it must be reset whenever
 * the painter's state is restored.
 */
#include "PainterRenderer.h"

#include "TextMeasurer.h"

#include <QPainter>

namespace r08 {

namespace {

// Drawing happens in text units (1/100 mm) so that fonts keep their
// reference size; geometry is scaled into those units here.
constexpr double k = kTextUnitsPerMm;

// At 100 units per millimetre, a 10 × 5 mm box at (2, 3) becomes (200, 300, 1000, 500).
QRectF toUnits(const QRectF& mm) { return {mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k}; }

QPointF toUnits(const QPointF& mm) { return mm * k; }

// Left, and any value the switch does not list, fall through to AlignLeft.
Qt::Alignment qtAlignment(TextAlign align)
{
    switch (align) {
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Center: return Qt::AlignHCenter;
    case TextAlign::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

PainterRenderer::PainterRenderer(const PageModel& model)
    : model_(model)
{
    for (const FontSpec& spec : model.fonts())
        fonts_.push_back(makeFont(spec));
}

void PainterRenderer::drawPage(QPainter& painter, const Page& page, double pixelsPerMm) const
{
    // The cached font is forgotten at each page, since the painter may carry another font between
    // pages.
    currentFont_ = -1;
    painter.save();
    // The scale is device pixels per text unit. For example, 600 dpi gives 23.62 pixels per mm, so
    // the scale is 0.2362. When pixelsPerMm equals k, as for a PDF written at the renderer's own
    // resolution, no transform is added.
    if (pixelsPerMm != k)
        painter.scale(pixelsPerMm / k, pixelsPerMm / k);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& item : page.items) {
        // The primitive's type picks the call. Any type other than TextItem, BoxItem or LineItem
        // is drawn as an image.
        std::visit(
            [&](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, TextItem>)
                    drawText(painter, p);
                else if constexpr (std::is_same_v<T, BoxItem>)
                    drawBox(painter, p);
                else if constexpr (std::is_same_v<T, LineItem>)
                    drawLine(painter, p);
                else
                    drawImage(painter, p);
            },
            item);
    }
    // Undoes the scale and render hints, so the caller's painter is left as it was.
    painter.restore();
}

void PainterRenderer::drawText(QPainter& painter, const TextItem& text) const
{
    if (text.text.isEmpty())
        return;
    const QRectF box = toUnits(text.box);
    // The clip is intersected with the one already set, so a clipped text never widens the
    // caller's clip; save() lets it be undone afterwards.
    if (text.clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    if (currentFont_ != text.font) {
        painter.setFont(fonts_[text.font]);
        currentFont_ = text.font;
    }
    painter.setPen(QColor::fromRgba(text.color));
    // Each drawText draws one line, anchored at the top of a rectangle one line high. The text is
    // not clipped to that rectangle unless text.clip is set.
    const int flags = int(qtAlignment(text.align) | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip;
    const double lineHeight = text.lineHeight * k;
    if (!text.text.contains(u'\n'))
        painter.drawText(QRectF(box.left(), box.top(), box.width(), lineHeight), flags, text.text);
    else
        drawLines(painter, text, box, flags);
    if (text.clip) {
        painter.restore();
        currentFont_ = -1;  // restore() brought back the font of before
    }
}

void PainterRenderer::drawLines(QPainter& painter, const TextItem& text, const QRectF& box, int flags) const
{
    const double lineHeight = text.lineHeight * k;
    double y = box.top();
    // Each line is drawn one lineHeight below the last. Empty lines draw nothing but still advance
    // y, so "a\n\nb" puts b at top + 2 × lineHeight.
    for (const QStringView line : QStringView(text.text).split(u'\n')) {
        if (!line.isEmpty())
            painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), flags, line.toString());
        y += lineHeight;
    }
}

void PainterRenderer::drawBox(QPainter& painter, const BoxItem& box) const
{
    // A box with neither pen nor brush draws nothing.
    if (!box.hasPen && !box.hasBrush)
        return;
    // The pen width is scaled into units as well. The square cap and miter join keep the
    // rectangle's corners sharp.
    painter.setPen(box.hasPen ? QPen(QColor::fromRgba(box.penColor), box.penWidth * k, Qt::SolidLine,
                                     Qt::SquareCap, Qt::MiterJoin)
                              : QPen(Qt::NoPen));
    painter.setBrush(box.hasBrush ? QBrush(QColor::fromRgba(box.brushColor)) : QBrush(Qt::NoBrush));
    painter.drawRect(toUnits(box.rect));
}

void PainterRenderer::drawLine(QPainter& painter, const LineItem& line) const
{
    // FlatCap ends the stroke exactly at from and to.
    painter.setPen(QPen(QColor::fromRgba(line.color), line.weight * k, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(toUnits(line.from), toUnits(line.to));
}

void PainterRenderer::drawImage(QPainter& painter, const ImageItem& image) const
{
    painter.drawImage(toUnits(image.rect), image.image);
}

} // namespace r08

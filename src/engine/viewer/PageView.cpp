/*
 * A fixed-size widget that shows one page of a page model at a scale in pixels per mm, with dead
 * space on every side. showPage and setScale both resize it, so the scroll box around it scrolls
 * over the whole page.
 */
#include "PageView.h"

#include "PainterRenderer.h"

#include <QPainter>

#include <cmath>

namespace r08 {

// paintEvent fills every pixel itself, so Qt need not erase first.
PageView::PageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PageView::showPage(std::shared_ptr<const PageModel> model, int pageNo)
{
    model_ = std::move(model);
    pageNo_ = pageNo;
    setScale(pixelsPerMm_, deadSpace_);
    update();
}

QSize PageView::pageSizePx() const
{
    // With no model or page 0 the page is 0 by 0, and only the dead space remains.
    const QSizeF mm = model_ && pageNo_ > 0 ? model_->page(pageNo_).size : QSizeF(0, 0);
    return {int(std::lround(mm.width() * pixelsPerMm_)), int(std::lround(mm.height() * pixelsPerMm_))};
}

void PageView::setScale(double pixelsPerMm, int deadSpace)
{
    pixelsPerMm_ = pixelsPerMm;
    deadSpace_ = deadSpace;
    const QSize page = pageSizePx();
    setFixedSize(page.width() + 2 * deadSpace_, page.height() + 2 * deadSpace_);
    update();
}

void PageView::setColors(const QColor& background, const QColor& page)
{
    background_ = background;
    pageColor_ = page;
    update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (!model_ || pageNo_ < 1)
        return;
    const QRect pageRect(QPoint(deadSpace_, deadSpace_), pageSizePx());
    painter.fillRect(pageRect.translated(3, 3), background_.darker(140));
    painter.fillRect(pageRect, pageColor_);
    // Clipped and shifted so the renderer draws in page coordinates and nothing spills onto the
    // background.
    painter.setClipRect(pageRect);
    painter.translate(pageRect.topLeft());
    PainterRenderer(*model_).drawPage(painter, model_->page(pageNo_), pixelsPerMm_);
}

} // namespace r08

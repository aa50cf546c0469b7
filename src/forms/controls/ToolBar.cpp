#include "ToolBar.h"

#include <QHBoxLayout>
#include <QPainter>

namespace r08 {

TToolBar::TToolBar(QWidget* parent, int controlTop) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, controlTop, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

void TToolBar::addControl(QWidget* control, QSize size)
{
    control->setParent(this);
    control->setFixedSize(size);
    layout_->insertWidget(layout_->count() - 1, control, 0, Qt::AlignTop);
}

QWidget* TToolBar::addSpace(int width, int height)
{
    auto* space = new QWidget(this);
    addControl(space, QSize(width, height));
    return space;
}

void TToolBar::setBottomBorder(bool on)
{
    bottomBorder_ = on;
    update();
}

void TToolBar::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!bottomBorder_)
        return;
    QPainter painter(this);
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bottom - 1, width(), bottom - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, bottom, width(), bottom);
}

} // namespace r08

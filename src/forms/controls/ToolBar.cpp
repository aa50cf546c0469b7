/*
 * Lays controls in one row with no spacing, ahead of a trailing stretch that keeps them packed to
 * the left.
 */
#include "ToolBar.h"

#include <QHBoxLayout>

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
    // count() - 1 is the stretch's index, so each control goes just before it and the stretch
    // stays last.
    layout_->insertWidget(layout_->count() - 1, control, 0, Qt::AlignTop);
}

QWidget* TToolBar::addSpace(int width, int height)
{
    auto* space = new QWidget(this);
    addControl(space, QSize(width, height));
    return space;
}

} // namespace r08

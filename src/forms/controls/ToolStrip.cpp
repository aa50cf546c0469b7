/*
 * Builds the tool strip from three children placed by hand rather than by a layout: the margin
 * band on top, the tool bar below it and the bevel line at the bottom, all sized from the shape on
 * every resize.
 */
#include "ToolStrip.h"

#include "FormStyle.h"
#include "ToolBar.h"

#include <QFrame>

namespace r08 {

namespace {

constexpr int kBevelHeight = 3;

} // namespace

TToolStrip::TToolStrip(QWidget* parent, const QString& toolBarName, const ToolStripShape& shape)
    : QWidget(parent)
    , shape_(shape)
    , topMargin_(new QWidget(this))
    , toolBar_(new TToolBar(this, shape.controlTop))
    , bevel_(new QFrame(this))
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    topMargin_->setObjectName(QStringLiteral("Panel_TopToolBar"));
    toolBar_->setObjectName(toolBarName);
    bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    // Only the strip, margin and bar are painted white; the bevel keeps its own colours.
    if (shape_.white) {
        for (QWidget* band : {static_cast<QWidget*>(this), topMargin_, static_cast<QWidget*>(toolBar_)})
            setSolidBackground(band, Qt::white);
    }
    setFixedHeight(shape_.height);
}

void TToolStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    topMargin_->setGeometry(0, 0, w, shape_.topMargin);
    toolBar_->setGeometry(0, shape_.topMargin, w, shape_.barHeight);
    // Anchored to the strip's bottom: kWindowToolStrip puts the line at rows 34 to 36.
    bevel_->setGeometry(0, shape_.height - kBevelHeight, w, kBevelHeight);
}

} // namespace r08

/*
 * Presents the scroll area's Qt scroll bars as position, range and increment, and sets up the area
 * that holds the viewer's page.
 */
#include "TppScrollBox.h"

#include <QScrollBar>

namespace r08 {

namespace {
constexpr int kDefaultIncrement = 12;
}

TppScrollBar::TppScrollBar(QScrollBar* bar, const QWidget* client, Qt::Orientation orientation)
    : bar_(bar)
    , client_(client)
    , orientation_(orientation)
{
    bar_->setSingleStep(kDefaultIncrement);
}

int TppScrollBar::position() const { return bar_->value(); }

void TppScrollBar::setPosition(int position) { bar_->setValue(position); }

int TppScrollBar::range() const
{
    const int client = orientation_ == Qt::Vertical ? client_->height() : client_->width();
    // The bar's maximum is the content size less the viewport, so adding the viewport back gives
    // the content: 1000 px in a 300 px viewport give a maximum of 700 and a range of 1000.
    return bar_->maximum() + client;
}

int TppScrollBar::increment() const { return bar_->singleStep(); }

void TppScrollBar::setIncrement(int pixels) { bar_->setSingleStep(pixels); }

TppScrollBox::TppScrollBox(QWidget* parent)
    : QScrollArea(parent)
    , vert_(verticalScrollBar(), viewport(), Qt::Vertical)
    , horz_(horizontalScrollBar(), viewport(), Qt::Horizontal)
{
    setFrameShape(QFrame::NoFrame);
    // The page view sets its own fixed size; the area must not stretch it.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

int TppScrollBox::clientHeight() const { return viewport()->height(); }

int TppScrollBox::clientWidth() const { return viewport()->width(); }

} // namespace r08

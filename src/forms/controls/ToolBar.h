#pragma once

#include <QWidget>

class QHBoxLayout;

namespace r08 {

// A strip of controls placed left to right, without gaps, in the order they
// are added, each at a fixed distance from the top of the strip. A control's
// left edge is therefore the sum of the widths before it.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent = nullptr, int controlTop = 2);

    // Adds a control of a fixed size at the right end of the strip.
    void addControl(QWidget* control, QSize size);
    // Adds empty space of the given width (a separator or divider).
    QWidget* addSpace(int width, int height);

private:
    QHBoxLayout* layout_;
};

} // namespace r08

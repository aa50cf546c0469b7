#pragma once

#include <QScrollArea>

class QScrollBar;

namespace r08 {

// One scroll bar of the viewer's scroll box, read the way the preview
// window drives it: Position from 0, Range the height (or width) of the
// whole content, Increment one step. The content is never shorter than the
// client area, so the last position is always Range minus the client size.
class TppScrollBar {
public:
    explicit TppScrollBar(QScrollBar* bar, const QWidget* client, Qt::Orientation orientation);

    int position() const;
    void setPosition(int position);  // clamped to 0 .. range - client size
    int range() const;
    int increment() const;
    void setIncrement(int pixels);

private:
    QScrollBar* bar_;
    const QWidget* client_;
    Qt::Orientation orientation_;
};

// The scrolling area in which the viewer shows its page.
class TppScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TppScrollBox(QWidget* parent = nullptr);

    TppScrollBar& vertScrollBar() { return vert_; }
    TppScrollBar& horzScrollBar() { return horz_; }
    // Size of the visible part (the viewport), in pixels.
    int clientHeight() const;
    int clientWidth() const;

private:
    TppScrollBar vert_;
    TppScrollBar horz_;
};

} // namespace r08

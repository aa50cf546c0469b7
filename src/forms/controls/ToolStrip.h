#pragma once

#include <QWidget>

class QFrame;

namespace r08 {

class TToolBar;

// How a window's tool strip is laid out, in pixels.
struct ToolStripShape {
    int height;      // the whole strip
    int topMargin;   // the band above the tool bar
    int barHeight;   // the tool bar, below the margin
    int controlTop;  // the controls, from the tool bar's top
    bool white;      // a white band, or the window's own colour
};

// The strip of the module's report windows and search dialogs: a white
// band 37 pixels high, a 5-pixel margin, the 30-pixel tool bar with its
// controls 2 pixels down, and the bevel line along the bottom.
inline constexpr ToolStripShape kWindowToolStrip{37, 5, 30, 2, true};
// The height of the buttons on that strip.
inline constexpr int kToolButtonHeight = 26;
// The preview's: 55 pixels high, its tall command buttons 2 pixels down.
inline constexpr ToolStripShape kPreviewToolStrip{55, 0, 52, 2, false};

// The band across the top of a window that holds its commands: a margin,
// the tool bar the window puts its buttons into, and a 3-pixel sunken line
// along its bottom. It takes the width of the window's top edge; the
// window places it (a layout, or setGeometry). Every window with a tool
// strip gets it from here.
class TToolStrip : public QWidget {
    Q_OBJECT
public:
    // The strip is named "Panel_ToolBar", its margin "Panel_TopToolBar",
    // its line "Bevel_Panel", its tool bar `toolBarName`.
    TToolStrip(QWidget* parent, const QString& toolBarName, const ToolStripShape& shape = kWindowToolStrip);

    QWidget* topMargin() const { return topMargin_; }
    TToolBar* toolBar() const { return toolBar_; }
    QFrame* bevel() const { return bevel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolStripShape shape_;
    QWidget* topMargin_;
    TToolBar* toolBar_;
    QFrame* bevel_;
};

} // namespace r08

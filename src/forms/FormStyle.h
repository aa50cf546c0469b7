#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace r08 {

// The looks shared by the module's windows: the platform's default sans
// serif at the point sizes the windows are designed for, the navy of titles
// and tool-bar captions, and solid backgrounds.
QFont formFont(int pointSize, bool bold = false);
QColor navyColor();

// Paints the widget's whole background in one colour.
void setSolidBackground(QWidget* widget, const QColor& color);
// Sets the colour of the widget's text (labels, buttons).
void setTextColor(QWidget* widget, const QColor& color);

// The tool strip at the top of every window of the module: a white band
// 37 pixels high holding a 5-pixel margin, the 30-pixel tool bar and a
// 3-pixel bevel line at its bottom.
inline constexpr int kToolStripHeight = 37;
inline constexpr int kToolButtonHeight = 26;
// Lays the strip's three parts across `width` pixels.
void layOutToolStrip(QWidget* topMargin, QWidget* toolBar, QWidget* bevel, int width);

} // namespace r08

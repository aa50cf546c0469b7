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

} // namespace r08

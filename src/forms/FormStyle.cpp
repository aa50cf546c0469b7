/*
 * Gives widgets the module's shared font and colours, each helper editing a copy of the widget's
 * font or palette and setting it back.
 */
#include "FormStyle.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace r08 {

QFont formFont(int pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QColor navyColor() { return QColor(0, 0, 128); }

void setSolidBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without auto-fill the Window colour is not painted behind the widget, so the palette change
    // alone would show nothing.
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    // Three roles are set so that labels, buttons and editable text all take the colour.
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace r08

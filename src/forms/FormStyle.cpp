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
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void layOutToolStrip(QWidget* topMargin, QWidget* toolBar, QWidget* bevel, int width)
{
    constexpr int kTopMarginHeight = 5;
    constexpr int kToolBarHeight = 30;
    constexpr int kBevelHeight = 3;
    topMargin->setGeometry(0, 0, width, kTopMarginHeight);
    toolBar->setGeometry(0, kTopMarginHeight, width, kToolBarHeight);
    bevel->setGeometry(0, kToolStripHeight - kBevelHeight, width, kBevelHeight);
}

} // namespace r08

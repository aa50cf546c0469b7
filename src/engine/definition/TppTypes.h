#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QObject;

namespace r08 {

// Event handler of a report object; receives the object that fires it.
// Handlers may throw: the error leaves the generation unchanged.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Named colours the suite's layouts use.
namespace ppColor {
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clGray{128, 128, 128};
} // namespace ppColor

enum TppTextAlignment { taLeftJustified, taRightJustified, taCentered };

// Typeface of a text object. Sizes are in points.
class TppFont {
public:
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    double size() const { return size_; }
    void setSize(double points) { size_ = points; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    bool italic() const { return italic_; }
    void setItalic(bool italic) { italic_ = italic; }
    bool underline() const { return underline_; }
    void setUnderline(bool underline) { underline_ = underline; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

private:
    QString name_ = QStringLiteral("Arial");
    double size_ = 10.0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    QColor color_ = ppColor::clBlack;
};

enum TppBrushStyle { bsSolid, bsClear };

// Fill of a box or region.
class TppBrush {
public:
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    TppBrushStyle style() const { return style_; }
    void setStyle(TppBrushStyle style) { style_ = style; }

private:
    QColor color_ = ppColor::clWhite;
    TppBrushStyle style_ = bsSolid;
};

enum TppPenStyle { psSolid, psClear };

// Outline of a box or region, and the stroke of a line. Width in points.
class TppPen {
public:
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    double width() const { return width_; }
    void setWidth(double points) { width_ = points; }
    TppPenStyle style() const { return style_; }
    void setStyle(TppPenStyle style) { style_ = style; }

private:
    QColor color_ = ppColor::clBlack;
    double width_ = 0.75;
    TppPenStyle style_ = psSolid;
};

// Millimetres per typographic point.
inline constexpr double kMmPerPoint = 25.4 / 72.0;

} // namespace r08

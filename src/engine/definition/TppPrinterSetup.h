#pragma once

#include <QString>
#include <QSizeF>

namespace r08 {

enum TppOrientation { poPortrait, poLandscape };

// Paper, orientation and margins of a report, in millimetres. Width and
// height are those of the paper as it lies (landscape swaps them).
class TppPrinterSetup {
public:
    // Paper names: "A4", "Letter", "Custom".
    const QString& paperName() const { return paperName_; }
    void setPaperName(const QString& name);
    TppOrientation orientation() const { return orientation_; }
    void setOrientation(TppOrientation orientation) { orientation_ = orientation; }
    // Size of the paper upright (portrait), whatever the orientation.
    void setPaperSize(double width, double height);

    double paperWidth() const;
    double paperHeight() const;
    QSizeF pageSize() const { return {paperWidth(), paperHeight()}; }

    double marginLeft() const { return marginLeft_; }
    double marginRight() const { return marginRight_; }
    double marginTop() const { return marginTop_; }
    double marginBottom() const { return marginBottom_; }
    void setMarginLeft(double mm) { marginLeft_ = mm; }
    void setMarginRight(double mm) { marginRight_ = mm; }
    void setMarginTop(double mm) { marginTop_ = mm; }
    void setMarginBottom(double mm) { marginBottom_ = mm; }
    void setMargins(double mm) { marginLeft_ = marginRight_ = marginTop_ = marginBottom_ = mm; }

    double printableWidth() const { return paperWidth() - marginLeft_ - marginRight_; }
    double printableHeight() const { return paperHeight() - marginTop_ - marginBottom_; }

private:
    QString paperName_ = QStringLiteral("A4");
    TppOrientation orientation_ = poPortrait;
    double uprightWidth_ = 210.0;
    double uprightHeight_ = 297.0;
    double marginLeft_ = 6.35;
    double marginRight_ = 6.35;
    double marginTop_ = 6.35;
    double marginBottom_ = 6.35;
};

} // namespace r08

/*
 * Stores the paper size upright and swaps width and height for landscape.
 */
#include "TppPrinterSetup.h"

namespace r08 {

void TppPrinterSetup::setPaperName(const QString& name)
{
    paperName_ = name;
    // Other names, such as Custom, keep the current size. A4 is 210 by 297 mm, so in landscape the
    // paper is 297 mm wide.
    if (name.compare(u"A4", Qt::CaseInsensitive) == 0)
        setPaperSize(210.0, 297.0);
    else if (name.compare(u"Letter", Qt::CaseInsensitive) == 0)
        setPaperSize(215.9, 279.4);
}

void TppPrinterSetup::setPaperSize(double width, double height)
{
    uprightWidth_ = width;
    uprightHeight_ = height;
}

double TppPrinterSetup::paperWidth() const
{
    return orientation_ == poLandscape ? uprightHeight_ : uprightWidth_;
}

double TppPrinterSetup::paperHeight() const
{
    return orientation_ == poLandscape ? uprightWidth_ : uprightHeight_;
}

} // namespace r08

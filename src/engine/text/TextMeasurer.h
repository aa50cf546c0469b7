#pragma once

#include "PageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace r08 {

// Text is measured and drawn in logical units of 1/100 mm, with fonts sized
// in those units and no hinting: widths are those of the font's outlines at
// a reference of 2540 dots per inch, whatever the device. Screen, printer
// and PDF therefore break lines at the same places.
inline constexpr double kTextUnitsPerMm = 100.0;

// The Qt font for a font spec, sized in text units.
QFont makeFont(const FontSpec& spec);

enum class WrapMode { None, Words, Characters };

// Widths, heights and line breaks of texts, in millimetres. Keeps one
// metrics object per font. For the user-interface thread.
class TextMeasurer {
public:
    static TextMeasurer& instance();

    double width(const FontSpec& font, const QString& text);
    // Height of one line (ascent plus descent).
    double lineHeight(const FontSpec& font);

    // Splits the text into the lines it prints as in a box this wide. The
    // text's own line breaks are kept, empty lines included. Words wraps
    // between words (a word wider than the box is broken at characters);
    // Characters fills each line to the width. A box narrower than one
    // character (negative or NaN widths included) gets one character a line;
    // a character is never split (accents stay on their letter).
    QStringList breakLines(const FontSpec& font, const QString& text, double widthMm, WrapMode mode);

    // Drops the fonts (and what was measured with them).
    void forgetFonts();

private:
    // Metrics of one font, with the widths of the texts measured in it
    // (report texts repeat a lot: captions, codes, lot numbers).
    struct Measured {
        FontSpec spec;
        QFontMetricsF metrics;
        QHash<QString, double> widths;  // text units
    };

    Measured& measured(const FontSpec& font);
    double advance(Measured& m, const QString& text);
    QStringList wrapWords(Measured& m, const QString& paragraph, double width);
    QStringList wrapCharacters(Measured& m, const QString& paragraph, double width);
    qsizetype fittingPrefix(Measured& m, QStringView text, double width);

    std::vector<std::unique_ptr<Measured>> fonts_;
    Measured* last_ = nullptr;
};

} // namespace r08

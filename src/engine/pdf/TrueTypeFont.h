#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QRawFont;

namespace r08::pdf {

// The TrueType face Qt draws a font with, read from its own tables: which
// glyph shows each character, how far each glyph advances and how pairs
// kern, the metrics a PDF reader needs, and the font file to embed. Once
// read it never changes, so any thread may use it.
class TrueTypeFont {
public:
    // The face behind `font`; none when it has no TrueType outlines (a
    // PostScript-flavoured font, a bitmap font).
    static std::shared_ptr<const TrueTypeFont> load(const QRawFont& font);

    // Its PostScript name ("LiberationSans-Bold").
    const QByteArray& postScriptName() const { return postScriptName_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int capHeight() const { return capHeight_; }
    const int* boundingBox() const { return bbox_; }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }
    bool bold() const { return weight_ >= 600; }
    int underlinePosition() const { return underlinePosition_; }
    int underlineThickness() const { return underlineThickness_; }

    // The glyph of a character of the basic plane; 0 (the missing glyph)
    // for one the font lacks.
    quint16 glyph(char16_t c) const { return cmap_[c]; }
    // Advance of a glyph, in font units.
    int advance(quint16 glyph) const;
    // What the pair adds to the first glyph's advance, in font units.
    int kerning(quint16 left, quint16 right) const;

    // The font file for a PDF reader: the tables that draw the glyphs.
    const QByteArray& fontFile() const { return fontFile_; }

private:
    TrueTypeFont() = default;
    bool read(const QRawFont& font);

    QByteArray postScriptName_;
    int unitsPerEm_ = 1000;
    int ascent_ = 0;
    int descent_ = 0;
    int capHeight_ = 0;
    int bbox_[4] = {0, 0, 0, 0};
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    int weight_ = 400;
    int underlinePosition_ = 0;
    int underlineThickness_ = 0;
    std::vector<quint16> cmap_;      // every character of the basic plane
    std::vector<quint16> advances_;  // by glyph
    QHash<quint32, qint16> kerning_; // left << 16 | right
    QByteArray fontFile_;
};

} // namespace r08::pdf

/*
 * Writes one page's PDF content stream. The constructor opens a saved state with a transform from
 * text units (1/100 mm, y downward) to points. add sends each primitive to its writer, and finish
 * closes the state and hands back the bytes. Fill colour, stroke colour and line width are cached,
 * so their operators are written only when they change. Text lines go out as four-digit glyph ids
 * in the face's font resource, and each glyph shown is recorded with its character for the
 * document's width array and ToUnicode map.
 */
#include "PageContent.h"

#include <QImage>

#include <charconv>
#include <cmath>

namespace r08::pdf {

namespace {

// Text units (1/100 mm) a millimetre and a point hold.
constexpr double kUnitsPerMm = 100.0;
// An inch is 2540 text units and 72 points, so one unit is 72/2540 ≈ 0.02835 pt.
constexpr double kPointsPerUnit = 72.0 / 2540.0;

const char kHex[] = "0123456789ABCDEF";

void appendGlyph(QByteArray& out, quint16 glyph)
{
    // The first digit needs no mask: glyph is 16 bits, so glyph >> 12 is at most 15. Glyph 0x01A3
    // is written "01A3".
    const char hex[4] = {kHex[glyph >> 12], kHex[glyph >> 8 & 0xf], kHex[glyph >> 4 & 0xf], kHex[glyph & 0xf]};
    out.append(hex, 4);
}

} // namespace

PageContent::PageContent(std::shared_ptr<const ContentResources> resources, double pageHeightPoints)
    : resources_(std::move(resources))
{
    // Reserves room up front so the buffer does not regrow over and over on a busy page.
    out_.reserve(64 * 1024);
    const QByteArray scale = QByteArray::number(kPointsPerUnit, 'f', 8);
    // The matrix [s 0 0 −s 0 h] gives x' = s·x and y' = h − s·y, so unit (0,0) lands on the
    // paper's top-left corner and y grows downward. On a 297 mm page, h = 841.89 pt and y = 29700
    // units maps to 0.
    out_.append("q " + scale + " 0 0 -" + scale + " 0 " + QByteArray::number(pageHeightPoints, 'f', 4) + " cm\n");
}

// A number with at most two decimals: geometry comes in hundredths of a
// millimetre, so most values are whole text units.
void PageContent::number(double value)
{
    // Rounds to two decimals first: 1234.567 becomes 1234.57, and 2500.004 becomes 2500, which is
    // then written as a whole number.
    const double rounded = std::round(value * 100.0) / 100.0;
    char buffer[32];
    const long long whole = std::llround(rounded);
    // The tolerance lets values that are whole apart from a float residue take the integer path.
    if (std::abs(rounded - double(whole)) < 1e-9) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
        out_.append(buffer, result.ptr - buffer);
        return;
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    qsizetype size = result.ptr - buffer;
    // Trims trailing zeros, so 0.50 becomes "0.5". A value reaching this point has a non-zero
    // decimal, so the trim never leaves a bare point.
    while (size > 0 && buffer[size - 1] == '0')
        --size;
    out_.append(buffer, size);
}

void PageContent::rect(const QRectF& mm)
{
    number(mm.x() * kUnitsPerMm);
    out_.append(' ');
    number(mm.y() * kUnitsPerMm);
    out_.append(' ');
    number(mm.width() * kUnitsPerMm);
    out_.append(' ');
    number(mm.height() * kUnitsPerMm);
    // Only the path: the caller appends the paint or clip operator.
    out_.append(" re");
}

void PageContent::fillColor(QRgb color) { colour(color, fill_, " rg\n"); }

void PageContent::strokeColor(QRgb color) { colour(color, stroke_, " RG\n"); }

// Sets a colour of the graphics state (the fill's or the stroke's, by the
// operator), unless it is already the current one.
void PageContent::colour(QRgb color, QRgb& current, const char* op)
{
    // Alpha is not written, so two colours that differ only in alpha are treated as the same one.
    if (color == current)
        return;
    current = color;
    // Components are 0..1 at two decimals, so a red of 128 gives 0.50196, which is written "0.5".
    number(qRed(color) / 255.0);
    out_.append(' ');
    number(qGreen(color) / 255.0);
    out_.append(' ');
    number(qBlue(color) / 255.0);
    out_.append(op);
}

void PageContent::lineWidth(double width)
{
    // Compared in text units, as both callers pass millimetres × 100.
    if (width == lineWidth_)
        return;
    lineWidth_ = width;
    number(width);
    out_.append(" w\n");
}

void PageContent::add(const Primitive& item)
{
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, TextItem>)
                addText(p);
            else if constexpr (std::is_same_v<T, BoxItem>)
                addBox(p);
            else if constexpr (std::is_same_v<T, LineItem>)
                addLine(p);
            else
                addImage(p);
        },
        item);
}

void PageContent::addText(const TextItem& text)
{
    // Empty text, or a font index the resources do not hold, draws nothing and records no glyphs.
    if (text.text.isEmpty() || text.font >= resources_->fonts.size())
        return;
    const FontUse& font = resources_->fonts[text.font];
    // Remembered because fillColor inside the q … Q changes the cache, but Q puts the PDF's own
    // fill back.
    const QRgb fillBefore = fill_;
    if (text.clip) {
        out_.append("q ");
        rect(text.box);
        // "W n" sets the box as the clip path without painting it.
        out_.append(" W n\n");
    }
    fillColor(text.color);
    const double left = text.box.x() * kUnitsPerMm;
    const double width = text.box.width() * kUnitsPerMm;
    double top = text.box.y() * kUnitsPerMm;
    const double lineHeight = text.lineHeight * kUnitsPerMm;
    // Empty lines are not drawn but still move top down, so "a\n\nb" with a 5 mm line height puts
    // b 1000 units below a.
    for (const QStringView line : QStringView(text.text).split(u'\n')) {
        if (!line.isEmpty())
            addLine(font, line, left, width, text.align, top);
        top += lineHeight;
    }
    if (text.clip) {
        out_.append("Q\n");
        fill_ = fillBefore;  // the state of before the clip is back
    }
}

// One line of text: its glyphs, placed from the line's top by the face's
// ascent, aligned within the box by the advance of its glyphs.
void PageContent::addLine(const FontUse& font, QStringView line, double left, double width, TextAlign align,
                          double top)
{
    const TrueTypeFont& face = *font.face;
    // Creates this resource's glyph table the first time the face is used.
    GlyphUse& used = glyphs_[font.resource];
    lineGlyphs_.clear();
    for (const QChar c : line) {
        const quint16 glyph = face.glyph(c.unicode());
        lineGlyphs_.push_back(glyph);
        // If two characters map to one glyph, the character seen last is the one kept for
        // ToUnicode.
        used.insert(glyph, c.unicode());
    }
    // The width in font units: every glyph's advance plus the kerning between each pair of
    // neighbours.
    long long advance = 0;
    for (size_t i = 0; i < lineGlyphs_.size(); ++i) {
        advance += face.advance(lineGlyphs_[i]);
        if (i + 1 < lineGlyphs_.size())
            advance += face.kerning(lineGlyphs_[i], lineGlyphs_[i + 1]);
    }
    // Converts font units to text units. With 2048 units per em and a pixel size of 400, an
    // advance of 1024 is 200 units, or 2 mm.
    const double scale = font.pixelSize / face.unitsPerEm();
    const double textWidth = double(advance) * scale;
    double x = left;
    // For right and centre alignment, a line wider than its box starts left of the box.
    if (align == TextAlign::Right)
        x = left + width - textWidth;
    else if (align == TextAlign::Center)
        x = left + (width - textWidth) / 2;
    // The line's top lies ascent above the baseline; with y downward, the baseline sits at top +
    // ascent.
    const double baseline = top + font.ascent;
    out_.append("BT /F");
    out_.append(QByteArray::number(font.resource));
    out_.append(' ');
    number(font.pixelSize);
    // The text matrix flips y back, so glyphs stand upright under the page's y-down transform. The
    // font size is the pixel size, in units.
    out_.append(" Tf 1 0 0 -1 ");
    number(x);
    out_.append(' ');
    number(baseline);
    out_.append(" Tm [<");
    for (size_t i = 0; i < lineGlyphs_.size(); ++i) {
        appendGlyph(out_, lineGlyphs_[i]);
        const int kern = i + 1 < lineGlyphs_.size() ? face.kerning(lineGlyphs_[i], lineGlyphs_[i + 1]) : 0;
        if (kern != 0) {
            out_.append("> ");
            // TJ numbers are thousandths of text space and are subtracted from the position, hence
            // the negation. A kerning of −100 at 2048 units per em is written 48.83, moving the
            // next glyph that much closer.
            number(-kern * 1000.0 / face.unitsPerEm());
            out_.append(" <");
        }
    }
    out_.append(">] TJ ET\n");
    if (font.underline) {
        // At least one unit (0.01 mm) thick. The face measures its position upward from the
        // baseline while y here grows downward, hence the subtraction. The bar is centred on that
        // y and filled in the text's fill colour.
        const double thickness = std::max(1.0, face.underlineThickness() * scale);
        const double y = baseline - face.underlinePosition() * scale;
        number(x);
        out_.append(' ');
        number(y - thickness / 2);
        out_.append(' ');
        number(textWidth);
        out_.append(' ');
        number(thickness);
        out_.append(" re f\n");
    }
}

void PageContent::addBox(const BoxItem& box)
{
    // Neither pen nor brush: nothing is drawn and no state changes.
    if (!box.hasPen && !box.hasBrush)
        return;
    if (box.hasBrush)
        fillColor(box.brushColor);
    if (box.hasPen) {
        strokeColor(box.penColor);
        lineWidth(box.penWidth * kUnitsPerMm);
    }
    rect(box.rect);
    // B fills and strokes, S only strokes, f only fills.
    out_.append(box.hasPen ? (box.hasBrush ? " B\n" : " S\n") : " f\n");
}

void PageContent::addLine(const LineItem& line)
{
    strokeColor(line.color);
    // Weight is in millimetres; the width operator takes units.
    lineWidth(line.weight * kUnitsPerMm);
    number(line.from.x() * kUnitsPerMm);
    out_.append(' ');
    number(line.from.y() * kUnitsPerMm);
    out_.append(" m ");
    number(line.to.x() * kUnitsPerMm);
    out_.append(' ');
    number(line.to.y() * kUnitsPerMm);
    out_.append(" l S\n");
}

// A picture's unit square is drawn upside down under the page's transform:
// it is turned back here.
void PageContent::addImage(const ImageItem& image)
{
    // Pictures are matched by QImage cache key. One that prepare did not write, such as a null
    // image, is skipped.
    const auto found = resources_->images.constFind(image.image.cacheKey());
    if (found == resources_->images.cend())
        return;
    out_.append("q ");
    // The matrix [w 0 0 −h x y+h] puts the image's top edge (unit y = 1) at the rectangle's top
    // and its bottom edge at y + height.
    number(image.rect.width() * kUnitsPerMm);
    out_.append(" 0 0 ");
    number(-image.rect.height() * kUnitsPerMm);
    out_.append(' ');
    number(image.rect.x() * kUnitsPerMm);
    out_.append(' ');
    number((image.rect.y() + image.rect.height()) * kUnitsPerMm);
    out_.append(" cm /Im");
    // The resource name is /Im followed by the image's object number, the same name the document's
    // resource dictionary gives it.
    out_.append(QByteArray::number(*found));
    out_.append(" Do Q\n");
}

QByteArray PageContent::finish()
{
    // Closes the q of the constructor. out_ is moved out, so the stream is taken only once.
    out_.append("Q\n");
    return std::move(out_);
}

} // namespace r08::pdf

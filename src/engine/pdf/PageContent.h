#pragma once

#include "Primitive.h"
#include "TrueTypeFont.h"

#include <QByteArray>
#include <QHash>

#include <memory>
#include <vector>

namespace r08::pdf {

// A font of the page model as the PDF draws it: its face, the size and the
// ascent Qt gives it (in text units of 1/100 mm, as the layout measured it)
// and which PDF font resource shows the face.
struct FontUse {
    std::shared_ptr<const TrueTypeFont> face;
    int resource = 0;
    double pixelSize = 0;
    double ascent = 0;
    bool underline = false;
};

// What a page draws needs of the document: its fonts (by the model's font
// index) and the pictures already written (by their cache key, the number
// of their resource). Read-only once handed over, by any thread.
struct ContentResources {
    std::vector<FontUse> fonts;
    QHash<qint64, int> images;
};

// The glyphs one face shows, each with the character it stands for.
using GlyphUse = QHash<quint16, char16_t>;

// One content stream of a page: the drawing operators of its items, in
// text units (1/100 mm) under a transform that maps them onto the page's
// points with the origin at its top-left corner, as the page model is laid
// out. Texts are drawn with the same glyphs and advances Qt lays them out
// with (the face's own advances and kerning pairs, at the layout's size).
class PageContent {
public:
    PageContent(std::shared_ptr<const ContentResources> resources, double pageHeightPoints);

    void add(const Primitive& item);
    // The stream's operators; the page is then done.
    QByteArray finish();
    // Glyphs shown, by face resource.
    const QHash<int, GlyphUse>& glyphs() const { return glyphs_; }

private:
    void addText(const TextItem& text);
    void addLine(const FontUse& font, QStringView line, double left, double width, TextAlign align, double top);
    void addBox(const BoxItem& box);
    void addLine(const LineItem& line);
    void addImage(const ImageItem& image);
    void fillColor(QRgb color);
    void strokeColor(QRgb color);
    void colour(QRgb color, QRgb& current, const char* op);
    void lineWidth(double width);
    void number(double value);
    void rect(const QRectF& mm);

    std::shared_ptr<const ContentResources> resources_;
    QByteArray out_;
    QHash<int, GlyphUse> glyphs_;
    std::vector<quint16> lineGlyphs_;
    QRgb fill_ = 0xff000000;
    QRgb stroke_ = 0xff000000;
    double lineWidth_ = 1;  // the PDF's own default
};

} // namespace r08::pdf

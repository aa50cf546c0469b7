#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace r08::engine {

// A typeface as the page model keeps it; sizes in points.
struct FontSpec {
    QString family;
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

enum class TextAlign : quint8 { Left, Right, Center };

// Text already broken into lines (separated by '\n'), drawn from the top of
// its box, one line height apart, aligned within the box's width.
struct TextItem {
    QRectF box;
    QString text;
    QString source;        // name of the printable that made it
    double lineHeight = 0;
    QRgb color = 0xff000000;
    quint16 font = 0;      // index into PageModel::fonts()
    TextAlign align = TextAlign::Left;
    bool clip = false;     // the text is wider or taller than its box
};

// A rectangle; the pen is centred on its edges.
struct BoxItem {
    QRectF rect;
    QString source;
    QRgb penColor = 0xff000000;
    QRgb brushColor = 0xffffffff;
    double penWidth = 0;   // mm
    bool hasPen = true;
    bool hasBrush = true;
};

struct LineItem {
    QPointF from;
    QPointF to;
    QString source;
    QRgb color = 0xff000000;
    double weight = 0;     // mm
};

// A bitmap drawn into its rectangle (stretched, proportions not kept).
struct ImageItem {
    QRectF rect;
    QImage image;
    QString source;
};

using Primitive = std::variant<TextItem, BoxItem, LineItem, ImageItem>;

struct Page {
    int number = 0;        // absolute, from 1
    QSizeF size;           // paper, mm
    std::vector<Primitive> items;
};

// The generated report: pages of primitives positioned in millimetres from
// the top-left corner of the paper. Renderers only draw it.
class PageModel {
public:
    std::vector<Page>& pages() { return pages_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int number) const { return pages_.at(static_cast<size_t>(number - 1)); }

    const std::vector<FontSpec>& fonts() const { return fonts_; }
    quint16 fontIndex(const FontSpec& font);
    const FontSpec& font(quint16 index) const { return fonts_.at(index); }

    const QDateTime& printDateTime() const { return printDateTime_; }
    void setPrintDateTime(const QDateTime& when) { printDateTime_ = when; }

    Page& addPage(const QSizeF& size);

    // Memory the pages hold (structures and text), in bytes.
    size_t approximateBytes() const;

private:
    std::vector<Page> pages_;
    std::vector<FontSpec> fonts_;
    QDateTime printDateTime_;
};

// Finding primitives in tests and tools: the items a printable made on a page.
const TextItem* findText(const Page& page, const QString& source, int occurrence = 0);
std::vector<const TextItem*> textsOf(const Page& page, const QString& source);
const BoxItem* findBox(const Page& page, const QString& source, int occurrence = 0);
const LineItem* findLine(const Page& page, const QString& source, int occurrence = 0);
const ImageItem* findImage(const Page& page, const QString& source, int occurrence = 0);
// Every text of a page, in drawing order, joined by '\n'.
QString pageText(const Page& page);

} // namespace r08::engine

/*
 * Writes a PDF 1.4 file with PDF/A metadata from a page model, streaming pages as they arrive.
 * Object numbers 1–4 are reserved for the catalog, page tree, resources and info. Every other
 * object takes its number from newObject and its byte offset when beginObject writes it, and the
 * cross-reference table is built from those offsets. addPage takes pages strictly in order:
 * prepare writes the images a page needs and registers its fonts, encode copies the page's items
 * and draws them on the thread pool, and writeReady writes finished streams in page order and
 * merges their glyphs into the faces. finish encodes the pages still left, draws the page-count
 * texts held back, then writes page objects, used fonts, the shared resources, metadata and the
 * trailer.
 */
#include "PdfDocument.h"

#include "Error.h"
#include "PageModel.h"
#include "PdfMetadata.h"
#include "TextMeasurer.h"

#include <QColorSpace>
#include <QDateTime>
#include <QPainter>
#include <QUuid>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QRawFont>
#include <QThread>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace r08::pdf {

namespace {

// 72 points to an inch of 25.4 mm; 210 mm is 595.276 pt.
constexpr double kPointsPerMm = 72.0 / 25.4;
// The first objects, whose numbers the others refer to before they are
// written.
constexpr int kCatalog = 1, kPageTree = 2, kResources = 3, kInfo = 4;

// Flate at its fastest level: the pages' drawing is plain text that
// compresses well either way, and the time is better spent elsewhere.
QByteArray deflated(const QByteArray& data)
{
    // compressBound gives the worst-case size. The buffer is cut to the real size afterwards, and
    // any zlib failure throws.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), Z_BEST_SPEED)
        != Z_OK)
        throw Error(QStringLiteral("Não foi possível comprimir o PDF."));
    out.truncate(qsizetype(size));
    return out;
}

QByteArray pdfNumber(double value)
{
    // Three decimals, then at most ten significant digits: 841.8898 becomes "841.89" and 595.2756
    // becomes "595.276".
    return QByteArray::number(std::round(value * 1000.0) / 1000.0, 'g', 10);
}

// A text string of the document's information, in UTF-16 when it needs to.
QByteArray textString(const QString& text)
{
    // A literal string only when every character is printable ASCII and not a parenthesis or
    // backslash, which would need escaping. Anything else goes out as UTF-16BE hex after the FEFF
    // mark, one four-digit unit per QChar.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127 && c != u'(' && c != u')' && c != u'\\';
    if (ascii)
        return '(' + text.toLatin1() + ')';
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// A date of the information dictionary: D:20240510140322-03'00'.
QByteArray pdfDate(const QDateTime& when)
{
    // An offset of −10800 s is 180 minutes and gives -03'00'. Seconds inside the offset are
    // dropped by the division.
    const int offset = when.offsetFromUtc();
    QByteArray text = "D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offset == 0)
        return text + 'Z';
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? '-' : '+') + QByteArray::number(minutes / 60).rightJustified(2, '0') + '\''
           + QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
}

// Four uppercase hex digits, zero-padded: 0x3A becomes "003A". Callers pass 16-bit values, so no
// more digits appear.
QByteArray hex4(unsigned value) { return QByteArray::number(value, 16).rightJustified(4, '0').toUpper(); }

// What a pool task hands back for one page: its compressed stream and the glyphs it showed, by
// face resource.
struct Encoded {
    QByteArray stream;
    QHash<int, GlyphUse> glyphs;
};

} // namespace

// One page being drawn, kept in pending_ in the order pages were added.
struct PdfDocument::Pending {
    int pageIndex;
    std::future<Encoded> result;
};

// An embedded face. resource is its position in faces_ plus one, which writeReady and finish rely
// on when they index faces_[resource − 1]. object is set only in finish, and only for faces that
// showed glyphs.
struct PdfDocument::FontFace {
    std::shared_ptr<const TrueTypeFont> font;
    int resource = 0;
    int object = 0;
    GlyphUse used;
};

PdfDocument::PdfDocument(QIODevice& out)
    : out_(out)
    , resources_(std::make_shared<ContentResources>())
{
    // At least one thread, even when the ideal count is reported as zero.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // Entry 0 is the free head of the cross-reference table. The four calls then give numbers 1 to
    // 4, matching the constants.
    offsets_.push_back(0);
    for (int object = kCatalog; object <= kInfo; ++object)
        newObject();
    // The header, then a comment line of high bytes that marks the file as binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Pages still being drawn on the pool are waited for before the members they report into go away.
PdfDocument::~PdfDocument() { pool_.waitForDone(); }

bool PdfDocument::canWrite(const PageModel& model)
{
    // The same load that prepare throws on, so a model that passes here does not fail there on a
    // font.
    for (const FontSpec& spec : model.fonts())
        if (!TrueTypeFont::load(QRawFont::fromFont(makeFont(spec))))
            return false;
    return true;
}

int PdfDocument::newObject()
{
    // Numbers are handed out in sequence, and the offset stays 0 until beginObject writes the
    // object.
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}

void PdfDocument::write(const QByteArray& bytes)
{
    // A short write throws with the device's error. written_ is the file position the offsets come
    // from, so every byte must go through here.
    if (out_.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Não foi possível gravar o PDF: %1").arg(out_.errorString()));
    written_ += bytes.size();
}

void PdfDocument::beginObject(int number)
{
    // The offset is taken before the "n 0 obj" line, where the cross-reference table must point.
    offsets_[size_t(number)] = written_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfDocument::writeStream(int number, const QByteArray& data, const QByteArray& extra)
{
    beginObject(number);
    // Length is the size of data as stored, compressed when a filter is named in extra.
    write("<< /Length " + QByteArray::number(data.size()) + ' ' + extra + " >>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

// The fonts and pictures a page needs that the document does not hold yet.
void PdfDocument::prepare(const PageModel& model, const Page& page)
{
    // Copy-on-write: pool tasks hold the current resources through shared_ptr. When any still
    // share them (use_count > 1), the set is copied before it changes, so a page already being
    // drawn keeps the fonts and images it started with.
    const auto ownResources = [this] {
        if (resources_.use_count() > 1)
            resources_ = std::make_shared<ContentResources>(*resources_);
        return resources_.get();
    };
    // Only fonts added to the model since the last call. preparedFonts_ counts those done, so
    // model font index i stays resources font index i.
    for (size_t i = preparedFonts_.size(); i < model.fonts().size(); ++i) {
        const FontSpec& spec = model.fonts()[i];
        const QFont font = makeFont(spec);
        const QRawFont raw = QRawFont::fromFont(font);
        std::shared_ptr<const TrueTypeFont> face = TrueTypeFont::load(raw);
        if (!face)
            throw Error(QStringLiteral("A fonte %1 não pode ser embutida no PDF.").arg(spec.family));
        // Faces are shared by PostScript name: two specs that differ only in size or underline
        // embed one font and use one resource. Resources are numbered 1, 2, … in order of first
        // use.
        auto known = std::find_if(faces_.begin(), faces_.end(), [&](const auto& f) {
            return f->font->postScriptName() == face->postScriptName();
        });
        if (known == faces_.end()) {
            faces_.push_back(std::make_unique<FontFace>(FontFace{face, int(faces_.size()) + 1, 0, {}}));
            known = faces_.end() - 1;
        }
        ownResources()->fonts.push_back(
            FontUse{(*known)->font, (*known)->resource, double(font.pixelSize()), QFontMetricsF(font).ascent(),
                    spec.underline});
        preparedFonts_.push_back(spec);
    }
    // kind() is read without unpacking, so only images pay for a Primitive copy.
    for (size_t i = 0; i < page.items.size(); ++i) {
        if (page.items.kind(i) != ItemStyle::Kind::Image)
            continue;
        const QImage image = std::get<ImageItem>(page.items[i]).image;
        // Each picture is written once, the first time it is seen, before any page stream that
        // names it. Null images are not written, and PageContent then skips them.
        if (image.isNull() || resources_->images.contains(image.cacheKey()))
            continue;
        const int number = newObject();
        writeImage(image, number);
        ownResources()->images.insert(image.cacheKey(), number);
    }
}

// PDF/A-1 has no transparency: a picture's transparent parts are drawn on
// the paper's white.
void PdfDocument::writeImage(const QImage& image, int number)
{
    // Composited over white into RGB without alpha. A fully transparent pixel ends up white.
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // Copied row by row because RGB888 scan lines are padded to four bytes: an image 3 pixels wide
    // has 9 bytes of pixels in each 12-byte line.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    writeStream(number, deflated(pixels),
                "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height "
                    + QByteArray::number(image.height())
                    + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode");
}

void PdfDocument::addPage(const PageModel& model, int pageIndex, const std::vector<size_t>& pageCountItems)
{
    // Pages must come as 0, 1, 2, …; a gap or a repeat throws before anything is drawn.
    if (pageIndex != pagesAdded_)
        throw Error(QStringLiteral("As páginas do PDF chegam fora de ordem."));
    encode(model, pageIndex, pageCountItems);
    // The page-count items of each page, by page index, drawn in finish once the total is known.
    countItems_.push_back(pageCountItems);
    ++pagesAdded_;
    // Pages done by now go to the file; no more than a few wait in memory.
    writeReady(pending_.size() > size_t(2 * pool_.maxThreadCount() + 2));
}

// The page's drawing (but the items left out) is copied out of the model,
// which the fill goes on changing, and drawn on another core.
void PdfDocument::encode(const PageModel& model, int pageIndex, const std::vector<size_t>& leftOut)
{
    // at() throws for an index past the model's pages.
    const Page& page = model.pages().at(size_t(pageIndex));
    // Must run before the task is made, so the task's copy of the resources already holds this
    // page's fonts and images.
    prepare(model, page);
    std::vector<Primitive> items;
    items.reserve(page.items.size());
    // Each item is looked up in leftOut, so the page-count items are left out of this stream and
    // drawn in their own.
    for (size_t i = 0; i < page.items.size(); ++i)
        if (std::find(leftOut.begin(), leftOut.end(), i) == leftOut.end())
            items.push_back(page.items[i]);
    const double height = page.size.height() * kPointsPerMm;
    auto task = std::make_shared<std::packaged_task<Encoded()>>(
        [resources = std::shared_ptr<const ContentResources>(resources_), items = std::move(items), height] {
            PageContent content(resources, height);
            for (const Primitive& item : items)
                content.add(item);
            Encoded encoded;
            encoded.stream = deflated(content.finish());
            encoded.glyphs = content.glyphs();
            return encoded;
        });
    // Queued in page order: writeReady writes the head first, so a later page that finishes early
    // waits its turn.
    pending_.push_back(Pending{pageIndex, task->get_future()});
    pool_.start([task] { (*task)(); });
    // Makes room for this page's list of content streams, filled by writeReady and finish.
    if (pageContents_.size() <= size_t(pageIndex))
        pageContents_.resize(size_t(pageIndex) + 1);
}

void PdfDocument::writeReady(bool wait)
{
    while (!pending_.empty()) {
        Pending& head = pending_.front();
        // Without wait, writing stops at the first unfinished page, which keeps streams in page
        // order.
        if (!wait && head.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        // get() rethrows anything the task threw, such as a compression Error, on this thread.
        const Encoded encoded = head.result.get();
        const int number = newObject();
        writeStream(number, encoded.stream, "/Filter /FlateDecode");
        pageContents_[size_t(head.pageIndex)].push_back(number);
        for (auto face = encoded.glyphs.cbegin(); face != encoded.glyphs.cend(); ++face) {
            // Glyph keys are resource numbers from 1, hence the − 1.
            GlyphUse& used = faces_[size_t(face.key() - 1)]->used;
            for (auto glyph = face.value().cbegin(); glyph != face.value().cend(); ++glyph)
                used.insert(glyph.key(), glyph.value());
        }
        pending_.pop_front();
        // The wait applies only to the first page; the rest are written only if already done.
        wait = false;
    }
}

void PdfDocument::finish(const PageModel& model, const PdfMetadata& metadata,
                         const std::function<void(int, int)>& progress)
{
    const int count = model.pageCount();
    // Pages the model gained without addPage are encoded here with nothing left out and an empty
    // page-count list.
    for (int index = pagesAdded_; index < count; ++index) {
        encode(model, index, {});
        countItems_.emplace_back();
        writeReady(pending_.size() > size_t(2 * pool_.maxThreadCount() + 2));
    }
    // Drains the queue, so every page's main stream is written before the page-count streams.
    while (!pending_.empty())
        writeReady(true);
    for (int index = 0; index < count; ++index) {
        if (progress)
            progress(index + 1, count);
        const Page& page = model.pages()[size_t(index)];
        // The page-count texts are drawn on this thread into a second stream, placed after the
        // page's main stream so they paint on top. They use the document's resources as they now
        // stand.
        if (!countItems_[size_t(index)].empty()) {
            // The texts that show the page count, now that it is known.
            PageContent content(resources_, page.size.height() * kPointsPerMm);
            // Indexes into the model as it is now, which must still hold those items at the same
            // positions.
            for (const size_t item : countItems_[size_t(index)])
                content.add(page.items[item]);
            const int number = newObject();
            writeStream(number, deflated(content.finish()), "/Filter /FlateDecode");
            pageContents_[size_t(index)].push_back(number);
            for (auto face = content.glyphs().cbegin(); face != content.glyphs().cend(); ++face)
                for (auto glyph = face.value().cbegin(); glyph != face.value().cend(); ++glyph)
                    faces_[size_t(face.key() - 1)]->used.insert(glyph.key(), glyph.value());
        }
    }
    QByteArray kids;
    for (int index = 0; index < count; ++index) {
        const Page& page = model.pages()[size_t(index)];
        // Page objects are numbered after all content streams, whose numbers they list.
        const int number = newObject();
        kids += QByteArray::number(number) + " 0 R ";
        QByteArray contents;
        for (const int stream : pageContents_[size_t(index)])
            contents += QByteArray::number(stream) + " 0 R ";
        beginObject(number);
        // Every page shares the one resource dictionary (3). The media box is in points: an A4
        // page gives [0 0 595.276 841.89].
        write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(page.size.width() * kPointsPerMm) + ' '
              + pdfNumber(page.size.height() * kPointsPerMm) + "] /Resources 3 0 R /Contents [" + contents
              + "] >>\nendobj\n");
    }
    QByteArray fonts;
    for (const auto& face : faces_) {
        // A face no stream showed a glyph of is never named by a Tf, so it is not embedded.
        if (face->used.isEmpty())
            continue;
        face->object = newObject();
        writeFont(*face);
        fonts += "/F" + QByteArray::number(face->resource) + ' ' + QByteArray::number(face->object) + " 0 R ";
    }
    QByteArray images;
    // Each image's resource name and object are the same number, as PageContent names them.
    for (auto image = resources_->images.cbegin(); image != resources_->images.cend(); ++image)
        images += "/Im" + QByteArray::number(image.value()) + ' ' + QByteArray::number(image.value()) + " 0 R ";
    beginObject(kResources);
    write("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fonts + ">> /XObject << " + images
          + ">> >>\nendobj\n");
    beginObject(kPageTree);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>\nendobj\n");
    writeDocumentMetadata(metadata);
    // Where the table starts, given after startxref.
    const qint64 xref = written_;
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation, the n or f type,
    // and " \n". The free head has generation 65535.
    QByteArray table = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
    for (size_t object = 1; object < offsets_.size(); ++object)
        table += QByteArray::number(offsets_[object]).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    // PDF/A wants the file's identifier.
    const QByteArray id = '<' + QUuid::createUuid().toRfc4122().toHex().toUpper() + '>';
    write("trailer\n<< /Size " + QByteArray::number(offsets_.size()) + " /Root 1 0 R /Info 4 0 R /ID [" + id + ' '
          + id + "] >>\nstartxref\n"
          + QByteArray::number(xref) + "\n%%EOF\n");
}

// A face as a composite font: glyphs are shown by their numbers in the
// embedded TrueType file, with their widths, and mapped back to the
// characters they stand for.
void PdfDocument::writeFont(const FontFace& face)
{
    const TrueTypeFont& font = *face.font;
    // PDF widths are in thousandths of an em: at 2048 units per em, an advance of 1229 becomes
    // 600.
    const double perMille = 1000.0 / font.unitsPerEm();
    // All four numbers are taken before writing, since the objects refer to each other.
    const int cidFont = newObject(), descriptor = newObject(), file = newObject(), toUnicode = newObject();
    QList<quint16> glyphs = face.used.keys();
    // Sorted ids, each with its own width entry "g [w]".
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray widths;
    for (const quint16 glyph : glyphs)
        widths += QByteArray::number(glyph) + " [" + QByteArray::number(std::lround(font.advance(glyph) * perMille))
                  + "] ";
    const QByteArray name = '/' + font.postScriptName();

    beginObject(face.object);
    write("<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts ["
          + QByteArray::number(cidFont) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");
    beginObject(cidFont);
    write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name
          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
          + QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /DW "
          + QByteArray::number(std::lround(font.advance(0) * perMille)) + " /W [" + widths + "] >>\nendobj\n");
    // Descriptor flag bits: 32 nonsymbolic, 1 fixed pitch, 64 italic, 1 << 18 force bold.
    int flags = 32;  // nonsymbolic
    if (font.fixedPitch())
        flags |= 1;
    if (font.italicAngle() != 0)
        flags |= 64;
    if (font.bold())
        flags |= 1 << 18;
    // Four values in font units, scaled like the widths.
    const int* box = font.boundingBox();
    beginObject(descriptor);
    write("<< /Type /FontDescriptor /FontName " + name + " /Flags " + QByteArray::number(flags) + " /FontBBox ["
          + QByteArray::number(std::lround(box[0] * perMille)) + ' ' + QByteArray::number(std::lround(box[1] * perMille))
          + ' ' + QByteArray::number(std::lround(box[2] * perMille)) + ' '
          + QByteArray::number(std::lround(box[3] * perMille)) + "] /ItalicAngle " + pdfNumber(font.italicAngle())
          + " /Ascent " + QByteArray::number(std::lround(font.ascent() * perMille)) + " /Descent "
          + QByteArray::number(std::lround(font.descent() * perMille)) + " /CapHeight "
          + QByteArray::number(std::lround(font.capHeight() * perMille)) + " /StemV "
          + QByteArray(font.bold() ? "120" : "80") + " /FontFile2 " + QByteArray::number(file) + " 0 R >>\nendobj\n");
    // Length1 is the font file's size before compression.
    writeStream(file, deflated(font.fontFile()),
                "/Length1 " + QByteArray::number(font.fontFile().size()) + " /Filter /FlateDecode");

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries per bfchar block: 250 glyphs give blocks of 100, 100 and 50.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype block = std::min<qsizetype>(100, glyphs.size() - from);
        cmap += QByteArray::number(block) + " beginbfchar\n";
        for (qsizetype i = from; i < from + block; ++i)
            cmap += '<' + hex4(glyphs[i]) + "> <" + hex4(face.used.value(glyphs[i])) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writeStream(toUnicode, deflated(cmap), "/Filter /FlateDecode");
}

// The catalog with what PDF/A-1b asks of it (the XMP packet, uncompressed,
// and sRGB as the output intent) and the information dictionary, agreeing
// with the packet.
void PdfDocument::writeDocumentMetadata(const PdfMetadata& metadata)
{
    const QString producer = QStringLiteral("R08");
    QDateTime created = QDateTime::currentDateTime();
    // Milliseconds are cut, so the moment handed to the packet and to both info dates has whole
    // seconds.
    created = created.addMSecs(-created.time().msec());
    const int xmp = newObject(), profile = newObject();
    const QByteArray packet = pdfaXmpPacket(metadata, created, producer);
    writeStream(xmp, packet, "/Type /Metadata /Subtype /XML");
    // Qt's sRGB ICC profile, three components, given as the destination profile of the output
    // intent.
    writeStream(profile, deflated(QColorSpace(QColorSpace::SRgb).iccProfile()), "/N 3 /Filter /FlateDecode");
    beginObject(kCatalog);
    write("<< /Type /Catalog /Pages 2 0 R /Metadata " + QByteArray::number(xmp)
          + " 0 R /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier "
            "(sRGB IEC61966-2.1) /Info (sRGB IEC61966-2.1) /DestOutputProfile "
          + QByteArray::number(profile) + " 0 R >>] >>\nendobj\n");
    beginObject(kInfo);
    // Creation and modification dates are the same moment; Title and Creator come from the
    // metadata.
    write("<< /Title " + textString(metadata.title) + " /Creator " + textString(metadata.creator) + " /Producer "
          + textString(producer) + " /CreationDate (" + pdfDate(created) + ") /ModDate (" + pdfDate(created)
          + ") >>\nendobj\n");
}

} // namespace r08::pdf

/*
 * Reads the TrueType tables Qt exposes for a raw font into an immutable TrueTypeFont. Metrics come
 * from head, hhea, maxp, post and OS/2, and advances from hmtx. A 65536-entry character-to-glyph
 * map comes from the best Unicode cmap subtable, and kerning pairs from the legacy kern table.
 * Every table read goes through Table, so missing or short tables yield zeros rather than faults.
 * read() fails when a required table or a usable cmap subtable is absent, and load() then returns
 * null. sfnt() rebuilds a font file from the embeddable tables, writing the directory and
 * checksums and then patching head's checksum adjustment over the finished bytes.
 */
#include "TrueTypeFont.h"

#include <QRawFont>

#include <algorithm>
#include <cstring>

namespace r08::pdf {

namespace {

// Big-endian reads within a table; reads past its end give 0, so that a
// damaged table makes a font unusable, never a crash.
class Table {
public:
    explicit Table(QByteArray data) : data_(std::move(data)) {}

    bool empty() const { return data_.isEmpty(); }
    qsizetype size() const { return data_.size(); }
    const QByteArray& bytes() const { return data_; }

    // The bound check refuses a read whose second byte lies past the end: on a 10-byte table
    // u16(8) reads bytes 8 and 9, while u16(9) returns 0.
    quint16 u16(qsizetype at) const
    {
        if (at < 0 || at + 2 > data_.size())
            return 0;
        const auto* p = reinterpret_cast<const uchar*>(data_.constData()) + at;
        return quint16(p[0] << 8 | p[1]);
    }
    qint16 s16(qsizetype at) const { return qint16(u16(at)); }
    // Built from two 16-bit reads, so a value straddling the end keeps its readable high half and
    // gets 0 for the missing low half.
    quint32 u32(qsizetype at) const { return quint32(u16(at)) << 16 | u16(at + 2); }

private:
    QByteArray data_;
};

// A table the font lacks comes back as an empty array, so every read on it gives 0.
Table fontTable(const QRawFont& font, const char* tag) { return Table(font.fontTable(tag)); }

// The tables a PDF reader needs to draw TrueType glyphs by their numbers.
constexpr const char* kEmbeddedTables[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head",
                                           "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

// Sums the data as big-endian 32-bit words, wrapping on overflow. A tail shorter than four bytes
// is padded with zeros, so 5 bytes give two words, the second holding the fifth byte in its top
// position.
quint32 checksum(const QByteArray& data)
{
    quint32 sum = 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = word << 8 | (i + b < data.size() ? p[i + b] : 0);
        sum += word;
    }
    return sum;
}

void putU16(QByteArray& out, quint32 v)
{
    out.append(char(v >> 8 & 0xff));
    out.append(char(v & 0xff));
}

void putU32(QByteArray& out, quint32 v)
{
    putU16(out, v >> 16);
    putU16(out, v & 0xffff);
}

// An sfnt file holding the tables, with its directory and checksums.
QByteArray sfnt(std::vector<std::pair<QByteArray, QByteArray>> tables)
{
    // Pairs compare by tag first, so the directory entries and the table data both end up in
    // tag-byte order.
    std::sort(tables.begin(), tables.end());
    const quint32 count = quint32(tables.size());
    // power is the largest power of two not above the count. With 13 tables that is 8, giving
    // searchRange 128, entrySelector 3 and rangeShift 13·16 − 128 = 80.
    quint32 power = 1, log2 = 0;
    while (power * 2 <= count)
        power *= 2, ++log2;
    QByteArray out;
    putU32(out, 0x00010000);
    putU16(out, count);
    putU16(out, power * 16);
    putU16(out, log2);
    putU16(out, count * 16 - power * 16);
    // Data starts after the 12-byte header and one 16-byte entry per table, which is 220 for 13
    // tables. Each table is padded to a multiple of four, so a 54-byte head moves the offset on by
    // 56.
    quint32 offset = 12 + 16 * count;
    qsizetype headAt = -1;
    for (auto& [tag, data] : tables) {
        // Zeroed before checksum(data), so the directory's checksum for head is the one taken with
        // that field at 0.
        if (tag == "head" && data.size() >= 12)
            std::memset(data.data() + 8, 0, 4);  // checkSumAdjustment, set below
        out.append(tag);
        putU32(out, checksum(data));
        putU32(out, offset);
        putU32(out, quint32(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += quint32((data.size() + 3) & ~3);
    }
    for (const auto& [tag, data] : tables) {
        out.append(data);
        // The outer % 4 makes the padding 0 rather than 4 for sizes already aligned.
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    if (headAt >= 0) {
        // The whole file is summed with the field still zero. The value written at head's byte 8,
        // big-endian, is what makes that sum plus the field equal the constant.
        const quint32 adjustment = 0xB1B0AFBA - checksum(out);
        for (int b = 0; b < 4; ++b)
            out[headAt + 8 + b] = char(adjustment >> (24 - 8 * b) & 0xff);
    }
    return out;
}

// Scans 12-byte name records after the 6-byte header for name ID 6. A Windows-platform (3) string,
// stored as UTF-16BE, is returned at once. A Macintosh (1) string is only a fallback, the last one
// found winning. An empty result makes read() use the family name.
QByteArray postScriptNameOf(const Table& name)
{
    const quint16 count = name.u16(2);
    const quint16 strings = name.u16(4);
    QByteArray mac;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const quint16 platform = name.u16(record), nameId = name.u16(record + 6);
        const quint16 length = name.u16(record + 8), offset = name.u16(record + 10);
        if (nameId != 6)
            continue;
        const QByteArray text = name.bytes().mid(strings + offset, length);
        if (platform == 3) {
            QByteArray ascii;
            // Starting at byte 1 keeps the low byte of each UTF-16BE unit, which is exact only for
            // characters below U+0100.
            for (qsizetype c = 1; c < text.size(); c += 2)
                ascii.append(text[c]);
            return ascii;
        }
        if (platform == 1)
            mac = text;
    }
    return mac;
}

void readFormat4(const Table& cmap, qsizetype at, std::vector<quint16>& out)
{
    const quint16 segments = cmap.u16(at + 6) / 2;
    // Format 4 layout: segCountX2 at +6, end codes from +14, a 2-byte pad, then start codes,
    // deltas and range offsets, each segCount entries long.
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
    for (quint16 s = 0; s < segments; ++s) {
        const quint32 start = cmap.u16(starts + 2 * s), end = cmap.u16(ends + 2 * s);
        const quint16 delta = cmap.u16(deltas + 2 * s), rangeOffset = cmap.u16(offsets + 2 * s);
        // Stops before U+FFFF, so that code always stays mapped to 0.
        for (quint32 c = start; c <= end && c < 0xffff; ++c) {
            quint16 glyph = 0;
            // A zero range offset adds the delta modulo 65536: start 0x20 with delta 0xFFE3 maps
            // the space to glyph 3. Otherwise the offset counts bytes from the range-offset entry
            // itself into the glyph array, and the delta is applied only to non-zero glyphs.
            if (rangeOffset == 0) {
                glyph = quint16(c + delta);
            } else {
                glyph = cmap.u16(offsets + 2 * s + rangeOffset + 2 * qsizetype(c - start));
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            out[c] = glyph;
        }
    }
}

void readFormat12(const Table& cmap, qsizetype at, std::vector<quint16>& out)
{
    // Groups are 12 bytes from +16 (start, end, first glyph). Codes from U+FFFF up are dropped,
    // and glyph numbers are cut to 16 bits.
    const quint32 groups = cmap.u32(at + 12);
    for (quint32 g = 0; g < groups; ++g) {
        const qsizetype group = at + 16 + 12 * qsizetype(g);
        const quint32 start = cmap.u32(group), end = cmap.u32(group + 4), first = cmap.u32(group + 8);
        for (quint32 c = start; c <= end && c < 0xffff; ++c)
            out[c] = quint16(first + (c - start));
    }
}

// Unicode to glyph for the basic plane, from the font's Unicode subtable.
bool readCmap(const Table& cmap, std::vector<quint16>& out)
{
    // Every code starts at 0, which keeps glyph(c) in range for any char16_t.
    out.assign(0x10000, 0);
    const quint16 count = cmap.u16(2);
    qsizetype best = -1;
    int bestRank = 0;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const quint16 platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        const qsizetype at = cmap.u32(record + 4);
        const quint16 format = cmap.u16(at);
        int rank = 0;
        // A format 12 subtable (Unicode platform, or Windows encoding 10) ranks above a format 4
        // one (Unicode, or Windows encoding 1). Among equal ranks the first listed wins, because
        // the comparison is strict. Any other subtable is ignored.
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10)))
            rank = 2;
        else if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1)))
            rank = 1;
        if (rank > bestRank)
            best = at, bestRank = rank;
    }
    if (best < 0)
        return false;
    if (bestRank == 2)
        readFormat12(cmap, best, out);
    else
        readFormat4(cmap, best, out);
    return true;
}

// Horizontal pairs of the legacy kerning table (format 0 subtables).
QHash<quint32, qint16> readKerning(const Table& kern)
{
    QHash<quint32, qint16> pairs;
    // Only version 0 of the table is read; any other version gives no kerning.
    if (kern.empty() || kern.u16(0) != 0)
        return pairs;
    const quint16 tables = kern.u16(2);
    qsizetype at = 4;
    for (quint16 t = 0; t < tables; ++t) {
        // Subtables are walked by their own length fields, so a zero length rereads the same
        // subtable.
        const quint16 length = kern.u16(at + 2), coverage = kern.u16(at + 4);
        // Horizontal, neither minimum values nor cross-stream, format 0.
        if ((coverage & 0x7) == 1 && (coverage >> 8) == 0) {
            const quint16 count = kern.u16(at + 6);
            for (quint16 p = 0; p < count; ++p) {
                // Pairs start 14 bytes into the subtable, after its 6-byte header and four 16-bit
                // search fields. A later duplicate pair overwrites an earlier one.
                const qsizetype pair = at + 14 + 6 * qsizetype(p);
                pairs.insert(quint32(kern.u16(pair)) << 16 | kern.u16(pair + 2), kern.s16(pair + 4));
            }
        }
        at += length;
    }
    return pairs;
}

} // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::load(const QRawFont& font)
{
    // The constructor is private, hence new inside shared_ptr rather than make_shared.
    std::shared_ptr<TrueTypeFont> loaded(new TrueTypeFont);
    if (!font.isValid() || !loaded->read(font))
        return nullptr;
    return loaded;
}

bool TrueTypeFont::read(const QRawFont& font)
{
    const Table head = fontTable(font, "head"), hhea = fontTable(font, "hhea"), hmtx = fontTable(font, "hmtx");
    const Table maxp = fontTable(font, "maxp"), cmap = fontTable(font, "cmap");
    // Without glyf and loca there are no TrueType outlines, so the face is refused, as it is
    // without any of the metric or cmap tables.
    if (head.empty() || hhea.empty() || hmtx.empty() || maxp.empty() || cmap.empty() || font.fontTable("glyf").isEmpty()
        || font.fontTable("loca").isEmpty())
        return false;
    // unitsPerEm sits at byte 18 of head and falls back to 1000 when 0. The bounding box is the
    // four signed values from byte 36.
    unitsPerEm_ = head.u16(18) > 0 ? head.u16(18) : 1000;
    for (int i = 0; i < 4; ++i)
        bbox_[i] = head.s16(36 + 2 * i);
    ascent_ = hhea.s16(4);
    descent_ = hhea.s16(6);
    // numberOfHMetrics. Glyphs from that index on share the last entry, so with 3 metrics glyph 7
    // reads hmtx at byte 8 (entry 2).
    const quint16 metrics = hhea.u16(34);
    const quint16 glyphs = maxp.u16(4);
    // At least one entry, so advance() can always fall back to back().
    advances_.resize(std::max<quint16>(glyphs, 1));
    for (quint16 g = 0; g < advances_.size(); ++g)
        advances_[g] = hmtx.u16(4 * qsizetype(std::min<quint16>(g, metrics ? metrics - 1 : 0)));
    if (!readCmap(cmap, cmap_))
        return false;
    kerning_ = readKerning(fontTable(font, "kern"));
    const Table post = fontTable(font, "post");
    // 16.16 fixed point: 0xFFF40000 reads as −786432 / 65536 = −12 degrees.
    italicAngle_ = qint32(post.u32(4)) / 65536.0;
    underlinePosition_ = post.s16(8);
    underlineThickness_ = post.s16(10);
    fixedPitch_ = post.u32(12) != 0;
    const Table os2 = fontTable(font, "OS/2");
    // usWeightClass, 400 when OS/2 is missing; bold() counts 600 and above.
    weight_ = os2.empty() ? 400 : os2.u16(4);
    // sCapHeight needs an OS/2 table reaching byte 90; shorter tables fall back to the ascent.
    capHeight_ = os2.size() >= 90 ? os2.s16(88) : ascent_;
    postScriptName_ = postScriptNameOf(fontTable(font, "name"));
    if (postScriptName_.isEmpty())
        postScriptName_ = font.familyName().remove(u' ').toLatin1();
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    // Only tables the font has are kept, so the file holds at most these 13.
    for (const char* tag : kEmbeddedTables) {
        QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace_back(QByteArray(tag), std::move(data));
    }
    fontFile_ = sfnt(std::move(tables));
    return true;
}

int TrueTypeFont::advance(quint16 glyph) const
{
    // A glyph past the table gets the last advance rather than failing.
    return glyph < advances_.size() ? advances_[glyph] : advances_.back();
}

int TrueTypeFont::kerning(quint16 left, quint16 right) const
{
    if (kerning_.isEmpty())
        return 0;
    return kerning_.value(quint32(left) << 16 | right, 0);
}

} // namespace r08::pdf

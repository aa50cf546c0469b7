/*
 * Turns a complete PageModel into the byte layout that ArchiveReader checks. archiveBytes writes
 * the header with a zero placeholder for the file length, then the seven sections in the order the
 * reader expects, each through writeSection. Each section's writer emits its fields in the same
 * order and widths the reader's matching function takes them. When the sections are done, the
 * placeholder is patched with the final length, and the SHA-256 of everything written is appended.
 */
#include "ArchiveWriter.h"

#include "ArchiveBytes.h"
#include "ArchiveFormat.h"
#include "Error.h"
#include "PageModel.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

namespace r08 {

namespace {

namespace format = archive_format;

// Writes one section: its tag, its length once known, its payload.
template<class Body>
void writeSection(ByteWriter& out, const char* tag, Body body)
{
    // The length cannot be known until the payload is written, so a zero is written first and
    // patched afterwards.
    out.raw(tag, 4);
    const qsizetype lengthAt = out.size();
    out.u32(0);
    body();
    // The length counts only the payload: with the length field at 24 and the size after the body
    // at 38, it is 38 - 24 - 4 = 10.
    const qint64 length = out.size() - lengthAt - 4;
    if (length > 0xffffffffLL)
        throw Error(QStringLiteral("A seção %1 do arquivo passa de 4 GiB.").arg(QLatin1String(tag)));
    out.patchU32(lengthAt, quint32(length));
}

// The moment with its offset from UTC, to the millisecond ("" for none).
QString momentText(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    // Converting to a fixed offset equal to its own makes the ISO text carry that offset, to the
    // millisecond; readMoment parses it with the same format.
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QByteArray pngOf(const QImage& image)
{
    // A null image becomes an empty block, which decodePng reads back as a null image.
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error(QStringLiteral("Uma imagem do relatório não pôde ser gravada no arquivo."));
    return png;
}

void writeDescription(ByteWriter& out, const RunDescription& description)
{
    out.text(description.title);
    out.text(description.author);
    out.text(description.creator);
    out.u32(quint32(description.entries.size()));
    for (const auto& [label, value] : description.entries) {
        out.text(label);
        out.text(value);
    }
}

void writeFonts(ByteWriter& out, const std::vector<FontSpec>& fonts)
{
    out.u32(quint32(fonts.size()));
    for (const FontSpec& font : fonts) {
        out.text(font.family);
        out.f64(font.size);
        // The flag bits are the only ones readFonts accepts.
        out.u8((font.bold ? format::kFontBold : 0) | (font.italic ? format::kFontItalic : 0)
               | (font.underline ? format::kFontUnderline : 0));
    }
}

void writeStyles(ByteWriter& out, const std::vector<ItemStyle>& styles)
{
    out.u32(quint32(styles.size()));
    for (const ItemStyle& style : styles) {
        out.u8(quint8(style.kind));
        out.u8(quint8(style.align));
        out.u8((style.clip ? format::kStyleClip : 0) | (style.hasPen ? format::kStylePen : 0)
               | (style.hasBrush ? format::kStyleBrush : 0));
        // The reserved byte and the reserved u16 below are written as zero, as readStyle requires.
        out.u8(0);
        out.u16(style.font);
        out.u16(0);
        out.u32(style.color);
        out.u32(style.brushColor);
        out.f64(style.size);
    }
}

void writeTexts(ByteWriter& out, const std::vector<QString>& texts)
{
    out.u32(quint32(texts.size()));
    for (const QString& text : texts)
        out.text(text);
}

void writeImages(ByteWriter& out, const std::vector<QImage>& images)
{
    out.u32(quint32(images.size()));
    for (const QImage& image : images)
        out.block(pngOf(image));
}

void writePages(ByteWriter& out, const PageModel& model, const std::function<void(int, int)>& pageWritten)
{
    out.text(momentText(model.printDateTime()));
    out.u32(quint32(model.pageCount()));
    for (const Page& page : model.pages()) {
        // The callback receives the page's own number and the page count, before that page's bytes
        // are written.
        if (pageWritten)
            pageWritten(page.number, model.pageCount());
        out.f64(page.size.width());
        out.f64(page.size.height());
        const std::vector<PackedItem>& items = page.items.packed();
        out.u32(quint32(items.size()));
        for (const PackedItem& item : items) {
            for (qint32 value : item.geometry)
                out.i32(value);
            out.u32(item.content);
            out.u16(item.source);
            out.u16(item.style);
        }
    }
}

} // namespace

QByteArray archiveBytes(const PageModel& model, const std::function<void(int page, int lastPage)>& pageWritten)
{
    // Pages from a stopped generation are refused before anything is written.
    if (!model.complete())
        throw Error(QStringLiteral("Um relatório incompleto (geração interrompida) não pode ser arquivado."));
    const ItemPools& pools = model.pools();
    ByteWriter out;
    out.raw(format::kMagic.data(), qsizetype(format::kMagic.size()));
    out.u32(format::kVersion);
    const qsizetype lengthAt = out.size();
    out.u64(0);
    writeSection(out, format::kDescriptionTag, [&] { writeDescription(out, model.description()); });
    writeSection(out, format::kFontsTag, [&] { writeFonts(out, model.fonts()); });
    writeSection(out, format::kStylesTag, [&] { writeStyles(out, pools.styles()); });
    writeSection(out, format::kNamesTag, [&] { writeTexts(out, pools.sources()); });
    writeSection(out, format::kTextsTag, [&] { writeTexts(out, pools.texts()); });
    writeSection(out, format::kImagesTag, [&] { writeImages(out, pools.images()); });
    writeSection(out, format::kPagesTag, [&] { writePages(out, model, pageWritten); });
    // The announced length includes the digest that is about to be appended, so it equals the
    // final byte count exactly, as checkedVersion requires.
    out.patchU64(lengthAt, quint64(out.size() + format::kDigestBytes));
    QByteArray bytes = out.bytes();
    // The hash covers the header, with its patched length, and every section.
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return bytes;
}

} // namespace r08

/*
 * Reads a report archive back into a PageModel and hands out nothing from a file it refuses.
 * readArchiveFile reads and checks the signature before the rest of the file. readArchive then
 * checks the envelope (signature, announced length, SHA-256 digest, version) before a ByteReader
 * walks the body. readModel reads the seven sections in their fixed order through readSection,
 * which gives each reader only its section's payload and requires that payload to be used up.
 * Fonts come before styles, and styles, names, texts and images come before pages, because each
 * later section's indexes are checked against counts already read; readArchiveFile prefixes any
 * Error with the file name.
 */
#include "ArchiveReader.h"

#include "ArchiveBytes.h"
#include "ArchiveFormat.h"
#include "Error.h"
#include "PageModel.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cmath>

namespace r08 {

namespace {

namespace format = archive_format;

// A picture in an archive is a company logo: a few hundred kilobytes at
// most. The bound keeps a damaged or hostile file from asking for more.
constexpr int kImageAllocationLimitMb = 64;
// The largest page side or style measure accepted, in millimetres; pages must also be at least 1
// mm on each side, and style measures at least 0.
constexpr double kLargestMm = 10000.0;
// The largest font size accepted, in points, with 0 as the lower bound.
constexpr double kLargestFontPoints = 1000.0;

// Looks only at the first bytes, so it works on the short prefix that signedBytes reads first; a
// prefix shorter than the magic fails because startsWith is false.
void checkSignature(QByteArrayView bytes)
{
    const QByteArrayView magic(format::kMagic.data(), qsizetype(format::kMagic.size()));
    if (!bytes.startsWith(magic))
        throw Error(QStringLiteral("não é um relatório arquivado (.r08a): o arquivo não começa pela assinatura do formato"));
}

// The checks run in a fixed order: signature, minimum size (20-byte header plus 32-byte digest, 52
// bytes), announced length, digest, and only then version. A damaged file therefore fails on its
// length or digest before its version field is trusted. For example, a 100-byte file that
// announces 120 is reported as truncated, and one that announces 80 as damaged.
quint32 checkedVersion(const QByteArray& bytes)
{
    checkSignature(bytes);
    if (bytes.size() < format::kHeaderBytes + format::kDigestBytes)
        throw Error(QStringLiteral("o arquivo está truncado: tem %1 bytes, menos que o cabeçalho e o resumo SHA-256")
                        .arg(bytes.size()));
    // The length follows the 8-byte magic and the 4-byte version, at offset 12.
    const quint64 length = qFromLittleEndian<quint64>(bytes.constData() + 12);
    if (length > quint64(bytes.size()))
        throw Error(QStringLiteral("o arquivo está truncado ou danificado: tem %1 bytes, o cabeçalho anuncia %2")
                        .arg(bytes.size())
                        .arg(length));
    if (length < quint64(bytes.size()))
        throw Error(QStringLiteral("o arquivo está danificado: tem %1 bytes, o cabeçalho anuncia só %2")
                        .arg(bytes.size())
                        .arg(length));
    // The digest covers the header too, so a changed version or length field also fails here.
    const QByteArrayView body(bytes.constData(), bytes.size() - format::kDigestBytes);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != bytes.right(format::kDigestBytes))
        throw Error(QStringLiteral("o resumo SHA-256 não confere: o arquivo foi alterado ou danificado depois de gravado"));
    const quint32 version = qFromLittleEndian<quint32>(bytes.constData() + 8);
    if (version > format::kVersion)
        throw Error(QStringLiteral("o arquivo está no formato %1, mais novo do que este programa lê (até o formato %2)")
                        .arg(version)
                        .arg(format::kVersion));
    // Zero is refused on its own, after the newer-version check.
    if (version == 0)
        throw Error(QStringLiteral("o arquivo declara o formato 0, que não existe"));
    return version;
}

// Tags of printable ASCII are shown as they are; any other byte switches the whole tag to hex, so
// four zero bytes show as "0x00000000". A byte of 0x80 or more fails the test whether char is
// signed (below 0x20) or unsigned (above 0x7e).
QString tagText(const QByteArray& tag)
{
    for (char c : tag)
        if (c < 0x20 || c > 0x7e)
            return QStringLiteral("0x") + QString::fromLatin1(tag.toHex());
    return QString::fromLatin1(tag);
}

// Reads the 4-byte tag and the u32 payload length, then checks that the length fits in what is
// left of the body before taking the payload as a reader of its own.
ByteReader openSection(ByteReader& body, const char* tag)
{
    if (body.remaining() < format::kSectionHeaderBytes)
        body.fail(QStringLiteral("termina antes da seção %1").arg(QLatin1String(tag)));
    const QByteArray found = body.raw(4);
    if (found != QByteArrayView(tag, 4))
        body.fail(QStringLiteral("esperava a seção %1, encontrou '%2'").arg(QLatin1String(tag), tagText(found)));
    const quint32 length = body.u32();
    // The comparison is made in quint64, so the unsigned length and the signed remaining count are
    // compared without a sign mismatch.
    if (length > quint64(body.remaining()))
        body.fail(QStringLiteral("a seção %1 anuncia %2 bytes, restam %3")
                      .arg(QLatin1String(tag))
                      .arg(length)
                      .arg(body.remaining()));
    return body.span(length, QStringLiteral("seção %1").arg(QLatin1String(tag)));
}

// A payload must be read exactly to its end; leftover bytes mean the section holds more than its
// reader's layout accounts for, and the file is refused.
void closeSection(const ByteReader& section)
{
    if (!section.atEnd())
        section.fail(QStringLiteral("sobram %1 bytes depois do que ela anuncia").arg(section.remaining()));
}

// std::isfinite is needed as well as the range test, because comparisons with NaN are always false
// and a NaN would pass the range test alone.
double boundedNumber(ByteReader& in, double lowest, double highest, const QString& what)
{
    const double value = in.f64();
    if (!std::isfinite(value) || value < lowest || value > highest)
        in.fail(QStringLiteral("%1 fora do intervalo de %2 a %3: %4").arg(what).arg(lowest).arg(highest).arg(value));
    return value;
}

// Reserved fields must read as zero; any other value refuses the file instead of being ignored.
void requireZero(ByteReader& in, quint64 value, const QString& what)
{
    if (value != 0)
        in.fail(QStringLiteral("%1 deveria ser 0, é %2").arg(what).arg(value));
}

RunDescription readDescription(ByteReader& in)
{
    RunDescription description;
    description.title = in.text(QStringLiteral("o título"));
    description.author = in.text(QStringLiteral("o autor"));
    description.creator = in.text(QStringLiteral("o programa"));
    // The first argument to count is the fewest bytes one entry can take: here, two texts of at
    // least 4 bytes each.
    const quint32 count = in.count(8, QStringLiteral("itens"));
    for (quint32 i = 0; i < count; ++i) {
        QString label = in.text(QStringLiteral("o rótulo do item %1").arg(i));
        QString value = in.text(QStringLiteral("o valor do item %1").arg(i));
        description.entries.append({std::move(label), std::move(value)});
    }
    return description;
}

std::vector<FontSpec> readFonts(ByteReader& in)
{
    // One font takes at least its family text (4 bytes), its size (f64) and its flags byte.
    const quint32 count = in.count(4 + 8 + 1, QStringLiteral("fontes"));
    std::vector<FontSpec> fonts;
    fonts.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        FontSpec font;
        font.family = in.text(QStringLiteral("o nome da fonte %1").arg(i));
        font.size = boundedNumber(in, 0.0, kLargestFontPoints, QStringLiteral("o tamanho da fonte %1").arg(i));
        const quint8 flags = in.u8();
        // Only the three font bits may be set: 5 is bold and underline, while 8 is refused.
        if (flags & ~(format::kFontBold | format::kFontItalic | format::kFontUnderline))
            in.fail(QStringLiteral("a fonte %1 tem marcas desconhecidas (%2)").arg(i).arg(flags));
        font.bold = flags & format::kFontBold;
        font.italic = flags & format::kFontItalic;
        font.underline = flags & format::kFontUnderline;
        fonts.push_back(std::move(font));
    }
    return fonts;
}

// Reads the 24-byte record in full before it checks any field: kind, align, flags, a reserved
// byte, font (u16), a reserved u16, color, brushColor and size (f64).
ItemStyle readStyle(ByteReader& in, quint32 index, size_t fontCount)
{
    const QString what = QStringLiteral("o estilo %1").arg(index);
    ItemStyle style;
    const quint8 kind = in.u8();
    const quint8 align = in.u8();
    const quint8 flags = in.u8();
    requireZero(in, in.u8(), what + QStringLiteral(": o byte reservado"));
    style.font = in.u16();
    requireZero(in, in.u16(), what + QStringLiteral(": os bytes reservados"));
    style.color = in.u32();
    style.brushColor = in.u32();
    style.size = boundedNumber(in, 0.0, kLargestMm, what + QStringLiteral(": a medida"));
    // Kinds above Kind::Image are refused, so Image must stay the highest value of the enum.
    if (kind > quint8(ItemStyle::Kind::Image))
        in.fail(QStringLiteral("%1 tem um tipo de item desconhecido (%2)").arg(what).arg(kind));
    if (align > quint8(TextAlign::Center))
        in.fail(QStringLiteral("%1 tem um alinhamento desconhecido (%2)").arg(what).arg(align));
    if (flags & ~(format::kStyleClip | format::kStylePen | format::kStyleBrush))
        in.fail(QStringLiteral("%1 tem marcas desconhecidas (%2)").arg(what).arg(flags));
    style.kind = ItemStyle::Kind(kind);
    style.align = TextAlign(align);
    style.clip = flags & format::kStyleClip;
    style.hasPen = flags & format::kStylePen;
    style.hasBrush = flags & format::kStyleBrush;
    // The font index is checked only for text styles; other kinds may carry any font number.
    if (style.kind == ItemStyle::Kind::Text && style.font >= fontCount)
        in.fail(QStringLiteral("%1 usa a fonte %2, e há %3").arg(what).arg(style.font).arg(fontCount));
    return style;
}

std::vector<ItemStyle> readStyles(ByteReader& in, size_t fontCount)
{
    const quint32 count = in.count(format::kStyleBytes, QStringLiteral("estilos"));
    // Items refer to styles by a 16-bit index, so more styles than that could not all be reached.
    if (count > format::kMaxSharedEntries)
        in.fail(QStringLiteral("anuncia %1 estilos, mais que os %2 possíveis").arg(count).arg(format::kMaxSharedEntries));
    std::vector<ItemStyle> styles;
    styles.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        styles.push_back(readStyle(in, i, fontCount));
    return styles;
}

// The cap is set by the caller: 65535 for names, which items index with a u16, and 0xffffffff for
// texts, which items index with a u32. The message's plural is formed by appending "s" to the
// singular word.
std::vector<QString> readTexts(ByteReader& in, const QString& what, quint32 most)
{
    const quint32 count = in.count(4, what + QStringLiteral("s"));
    if (count > most)
        in.fail(QStringLiteral("anuncia %1 %2s, mais que os %3 possíveis").arg(count).arg(what).arg(most));
    std::vector<QString> texts;
    texts.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        texts.push_back(in.text(QStringLiteral("o %1 %2").arg(what).arg(i)));
    return texts;
}

QImage decodePng(ByteReader& in, const QByteArray& png, quint32 index)
{
    // An empty block reads as a null image, matching what the writer stores for a null image.
    if (png.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The limit is in megabytes and bounds what decoding may allocate, however large the image's
    // header says it is.
    reader.setAllocationLimit(kImageAllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull())
        in.fail(QStringLiteral("a imagem %1 não é um PNG legível: %2").arg(index).arg(reader.errorString()));
    return image;
}

std::vector<QImage> readImages(ByteReader& in)
{
    const quint32 count = in.count(4, QStringLiteral("imagens"));
    std::vector<QImage> images;
    images.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        images.push_back(decodePng(in, in.block(QStringLiteral("a imagem %1").arg(i)), i));
    return images;
}

QDateTime readMoment(ByteReader& in)
{
    const QString text = in.text(QStringLiteral("o momento da emissão"));
    // An empty text stands for no moment and gives an invalid QDateTime, as momentText writes it.
    if (text.isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        in.fail(QStringLiteral("o momento da emissão não é uma data e hora ISO 8601: %1").arg(text));
    return moment;
}

// An item as stored, once its indexes are known to point inside the pools.
PackedItem readItem(ByteReader& in, const ItemPools& pools, int page, quint32 index)
{
    // Reads the 24-byte item (geometry values, then content u32, source u16, style u16). It then
    // checks the style index first, because the style's kind decides which pool content points
    // into. For example, with 5 texts, a text item with content 7 is refused; boxes and lines must
    // have content 0.
    PackedItem item{};
    for (qint32& value : item.geometry)
        value = in.i32();
    item.content = in.u32();
    item.source = in.u16();
    item.style = in.u16();
    const QString what = QStringLiteral("página %1, item %2").arg(page).arg(index);
    if (item.style >= pools.styles().size())
        in.fail(QStringLiteral("%1: estilo %2, e há %3").arg(what).arg(item.style).arg(pools.styles().size()));
    if (item.source >= pools.sources().size())
        in.fail(QStringLiteral("%1: nome %2, e há %3").arg(what).arg(item.source).arg(pools.sources().size()));
    switch (pools.styles()[item.style].kind) {
    case ItemStyle::Kind::Text:
        if (item.content >= pools.texts().size())
            in.fail(QStringLiteral("%1: texto %2, e há %3").arg(what).arg(item.content).arg(pools.texts().size()));
        break;
    case ItemStyle::Kind::Image:
        if (item.content >= pools.images().size())
            in.fail(QStringLiteral("%1: imagem %2, e há %3").arg(what).arg(item.content).arg(pools.images().size()));
        break;
    case ItemStyle::Kind::Box:
    case ItemStyle::Kind::Line:
        requireZero(in, item.content, what + QStringLiteral(": o conteúdo de uma caixa ou linha"));
        break;
    }
    return item;
}

void readPages(ByteReader& in, PageModel& model)
{
    // The issue moment comes before the page count in this section's layout.
    model.setPrintDateTime(readMoment(in));
    // One page takes at least its width, its height (two f64) and its item count.
    const quint32 count = in.count(8 + 8 + 4, QStringLiteral("páginas"));
    for (quint32 i = 0; i < count; ++i) {
        const int number = int(i) + 1;
        const double width = boundedNumber(in, 1.0, kLargestMm, QStringLiteral("a largura da página %1").arg(number));
        const double height = boundedNumber(in, 1.0, kLargestMm, QStringLiteral("a altura da página %1").arg(number));
        // The page is added before its items are read, so each item goes straight into its page in
        // packed form; page numbers in messages start at 1.
        Page& page = model.addPage(QSizeF(width, height));
        const quint32 items = in.count(format::kItemBytes, QStringLiteral("itens na página %1").arg(number));
        for (quint32 j = 0; j < items; ++j)
            page.items.pushPacked(readItem(in, model.pools(), number, j));
    }
}

// Opens the section, runs the reader on the payload alone, then requires the payload to be used
// up, and returns whatever the reader built.
template<class Read>
auto readSection(ByteReader& body, const char* tag, Read read)
{
    ByteReader section = openSection(body, tag);
    auto result = read(section);
    closeSection(section);
    return result;
}

std::shared_ptr<PageModel> readModel(ByteReader& body)
{
    RunDescription description = readSection(body, format::kDescriptionTag, readDescription);
    std::vector<FontSpec> fonts = readSection(body, format::kFontsTag, readFonts);
    std::vector<ItemStyle> styles =
        readSection(body, format::kStylesTag, [&](ByteReader& in) { return readStyles(in, fonts.size()); });
    std::vector<QString> names = readSection(body, format::kNamesTag, [](ByteReader& in) {
        return readTexts(in, QStringLiteral("nome"), format::kMaxSharedEntries);
    });
    std::vector<QString> texts = readSection(body, format::kTextsTag, [](ByteReader& in) {
        return readTexts(in, QStringLiteral("texto"), 0xffffffffu);
    });
    std::vector<QImage> images = readSection(body, format::kImagesTag, readImages);
    // The model is built from the pools before pages are read, because readPages checks each
    // item's indexes against model.pools().
    auto model = std::make_shared<PageModel>(
        ItemPools::restored(std::move(texts), std::move(names), std::move(styles), std::move(images)),
        std::move(fonts));
    model->setDescription(std::move(description));
    // The pages are read into the model itself; the lambda returns 0 only because readSection
    // needs a value to return.
    readSection(body, format::kPagesTag, [&](ByteReader& in) {
        readPages(in, *model);
        return 0;
    });
    // Bytes after the PAGE section but before the digest are refused.
    if (!body.atEnd())
        body.fail(QStringLiteral("há %1 bytes depois da última seção").arg(body.remaining()));
    // finish() runs only after every section and the trailing-byte check have passed.
    model->finish();
    return model;
}

void throwOnReadError(const QFile& file)
{
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("não foi possível ler o arquivo: %1").arg(file.errorString()));
}

// The file's bytes, its signature checked before the rest is read: a large
// file that is no archive, or a pipe or device that never ends, is refused
// at once instead of being read whole first.
QByteArray signedBytes(QFile& file)
{
    QByteArray bytes;
    // Reads until it has as many bytes as the magic or the file ends, since a read may return
    // fewer bytes than asked for; a file shorter than the magic then fails checkSignature.
    while (bytes.size() < qsizetype(format::kMagic.size())) {
        const QByteArray part = file.read(qsizetype(format::kMagic.size()) - bytes.size());
        throwOnReadError(file);
        if (part.isEmpty())
            break;
        bytes += part;
    }
    checkSignature(bytes);
    // The rest is read only after the signature matched.
    bytes += file.readAll();
    throwOnReadError(file);
    return bytes;
}

} // namespace

ReportArchive readArchive(const QByteArray& bytes)
{
    ReportArchive archive;
    archive.version = checkedVersion(bytes);
    // The digest stored is the file's last 32 bytes, already checked by checkedVersion.
    archive.sha256 = bytes.right(format::kDigestBytes);
    // The body skips the 20-byte header and stops before the 32-byte digest.
    ByteReader body(bytes.constData() + format::kHeaderBytes,
                    bytes.size() - format::kHeaderBytes - format::kDigestBytes, QStringLiteral("conteúdo"));
    archive.pages = readModel(body);
    return archive;
}

ReportArchive readArchiveFile(const QString& path)
{
    // An empty path is refused before any attempt to open it.
    if (path.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo foi indicado para abrir o relatório arquivado."));
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    // Unbuffered: a buffered read of the signature would wait to fill its
    // buffer from a pipe.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(QStringLiteral("%1: não foi possível abrir o arquivo: %2").arg(name, file.errorString()));
    // Any Error from reading or checking is thrown again with the file's native path in front.
    try {
        return readArchive(signedBytes(file));
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1: %2").arg(name, e.message()));
    }
}

} // namespace r08

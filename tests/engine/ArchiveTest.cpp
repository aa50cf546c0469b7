// The report archive: the pages and the run's description come back exactly
// as they went in; a file that is not a whole, unaltered archive is refused
// with a message naming what is wrong; and the layout is the one
// docs/archive.md gives other programs (the archives below are laid out
// here byte by byte from that page, not by the writer).
#include "ArchiveFileJob.h"
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "EngineFixture.h"
#include "JsonWriter.h"
#include "SampleReport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include <sys/stat.h>

namespace r08::test {
namespace {

// A fixed moment with milliseconds and a -3 h offset. The round-trip tests check both, so the
// archive must keep the offset and not just the instant. Layout's PAGE section writes the same
// moment as "2024-05-10T14:03:22.123-03:00".
QDateTime emission() { return QDateTime(QDate(2024, 5, 10), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, -3 * 3600); }

// Every kind of item and style, shared texts, two paper sizes, a picture.
std::shared_ptr<PageModel> handModel()
{
    auto model = std::make_shared<PageModel>();
    // fontIndex returns the index under which a font is kept in the model. Items refer to fonts by
    // that index, as the heading and regular texts below do.
    const quint16 regular = model->fontIndex({QStringLiteral("Arial"), 8});
    const quint16 heading = model->fontIndex({QStringLiteral("Arial"), 14, true, true, true});
    QImage logo(5, 3, QImage::Format_ARGB32);
    logo.fill(qRgba(200, 10, 10, 128));
    logo.setPixel(1, 1, qRgba(0, 0, 255, 255));
    // The same title text goes on both pages, so the read-back test can check that the shared text
    // pool holds it once and not twice.
    const QString title = QStringLiteral("Mapeamento de Câmaras\nde Resfriamento");
    // The first page is landscape and the second page, added below, is portrait, so each page's
    // own size has to survive the round trip.
    Page& first = model->addPage({297, 210});
    first.items.push_back(TextItem{{179.9, 8.7, 104.5, 5.8}, title, "ppLabel11", 5.1, 0xff000000, heading,
                                   TextAlign::Right, true});
    first.items.push_back(BoxItem{{0, 15.6, 284.3, 26.7}, "ppShape9", 0xff000000, 0xffc0c0c0, 0.26, true, false});
    first.items.push_back(LineItem{{0, 196.3}, {284.3, 196.3}, "ppLine21", 0xff0000ff, 0.26});
    first.items.push_back(ImageItem{{0.5, 0, 40.7, 15.3}, logo, "ppImage2"});
    first.items.push_back(TextItem{{27.5, 17.2, 108.5, 3.2}, "1 - ABATE UM", "ppDBText5", 3.4, 0xffff0000, regular,
                                   TextAlign::Center, false});
    Page& second = model->addPage({210, 297});
    second.items.push_back(TextItem{{10, 10, 100, 5.8}, title, "ppLabel11", 5.1, 0xff000000, heading,
                                    TextAlign::Left, false});
    second.items.push_back(BoxItem{{5, 5, 20, 20}, "ppShape10", 0xff000000, 0xffffffff, 0, false, true});
    model->setPrintDateTime(emission());
    // The description covers two edge cases: an entry value that holds a newline and a leading
    // space, and an entry whose value is an empty QString.
    model->setDescription({QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"), QStringLiteral("ANA"),
                           QStringLiteral("R08 6.0"),
                           {{QStringLiteral("Lote"), QStringLiteral("1\n 2")}, {QStringLiteral("Câmara"), QString()}}});
    // finish is called after every page and the description are in place. The round-trip test
    // expects the read model to report complete().
    model->finish();
    return model;
}

// The reader may decode the picture into a different QImage format than the one it was built in.
// Converting both sides to ARGB32 compares pixels rather than formats.
QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The copy is taken by value, so the caller's bytes stay intact. XOR with mask 0x01 flips the
// lowest bit; mask 0xff flips all eight bits.
QByteArray corrupted(QByteArray bytes, qsizetype at, char mask = 0x01)
{
    bytes[at] = char(bytes[at] ^ mask);
    return bytes;
}

// The file as if written so: its length in the header and its digest made
// right for bytes changed on purpose.
QByteArray resealed(QByteArray bytes)
{
    // Drop the old 32-byte SHA-256 digest. Store the new total size (the bytes plus the 32 to
    // come) as a little-endian u64 at offset 12. Hash everything before the digest again. After
    // this, only the byte changed on purpose is wrong.
    bytes.chop(32);
    qToLittleEndian(quint64(bytes.size() + 32), bytes.data() + 12);
    return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Returns the reader's message, or a marker text when nothing was thrown. Callers test with
// contains, so the marker never passes for an expected message.
QString refusal(const QByteArray& bytes)
{
    try {
        readArchive(bytes);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(lido sem erro)");
}

TEST(Archive, givesBackEveryItemTheDescriptionAndTheMomentExactly)
{
    const auto model = handModel();
    // This is a full round trip through bytes: the writer's output goes straight to the reader.
    const ReportArchive archive = readArchive(archiveBytes(*model));
    const PageModel& back = *archive.pages;
    EXPECT_EQ(archive.version, 1u);
    // The JSON comparison covers every item, style and position, so any field lost or rounded in
    // the archive fails here.
    EXPECT_EQ(toJson(back), toJson(*model));
    EXPECT_EQ(back.description(), model->description());
    EXPECT_EQ(back.printDateTime(), emission());
    // QDateTime equality compares instants only, so a time brought back in UTC would still pass
    // the previous check. The offset is therefore checked on its own.
    EXPECT_EQ(back.printDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.fonts(), model->fonts());
    // Shared as in memory: the title is one text for both pages.
    EXPECT_EQ(back.pools().texts(), model->pools().texts());
    EXPECT_EQ(back.pools().styles(), model->pools().styles());
    // Pages are numbered from 1. items[3] in the original model is the ImageItem, the fourth item
    // pushed onto the first page.
    const auto image = findImage(back.page(1), "ppImage2");
    ASSERT_TRUE(image);
    EXPECT_EQ(argb(image->image), argb(std::get<ImageItem>(model->page(1).items[3]).image));
    EXPECT_EQ(back.page(2).size, QSizeF(210, 297));
}

TEST(Archive, theSamePagesAlwaysGiveTheSameBytes)
{
    const auto model = handModel();
    const QByteArray bytes = archiveBytes(*model);
    EXPECT_EQ(archiveBytes(*model), bytes);
    // The bytes must be reproducible from the read model alone. Nothing the writer uses may be
    // missing from the archive.
    EXPECT_EQ(archiveBytes(*readArchive(bytes).pages), bytes) << "an archive saved again from what it holds";
    // The reported sha256 is the hash of everything but the file's last 32 bytes, which hold the
    // digest itself.
    EXPECT_EQ(readArchive(bytes).sha256, QCryptographicHash::hash(bytes.chopped(32), QCryptographicHash::Sha256));
}

TEST(Archive, theReportsOwnLayoutComesBackAsGenerated)
{
    sample::SampleReport sample;
    const auto pages = ReportRun(*sample.report()).finish();
    // The round trip is only meaningful if the report runs past several pages.
    ASSERT_GT(pages->pageCount(), 3);
    const ReportArchive archive = readArchive(archiveBytes(*pages));
    EXPECT_EQ(archive.pages->pageCount(), pages->pageCount());
    EXPECT_EQ(toJson(*archive.pages), toJson(*pages));
    for (int n = 1; n <= pages->pageCount(); ++n)
        EXPECT_EQ(pageText(archive.pages->page(n)), pageText(pages->page(n))) << "page " << n;
}

TEST(Archive, pagesOfAStoppedGenerationAreNotArchived)
{
    auto model = handModel();
    // The model is marked as a stopped generation. The writer must refuse it with a message that
    // contains "incompleto".
    model->setComplete(false);
    try {
        archiveBytes(*model);
        FAIL() << "archived";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("incompleto"))) << e.message().toStdString();
    }
}

TEST(ArchiveReader, refusesWhatIsNoWholeUnalteredArchiveNamingTheFault)
{
    const QByteArray good = archiveBytes(*handModel());
    const qsizetype size = good.size();
    QByteArray newer = good;
    // The version is a little-endian u32 at offset 8, just after the 8-byte signature. Format 2
    // and format 0 are then resealed so that only the version itself is wrong.
    qToLittleEndian(quint32(2), newer.data() + 8);
    QByteArray noVersion = good;
    qToLittleEndian(quint32(0), noVersion.data() + 8);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    // Some cases show the order of the checks. Flipping bit 0x02 of the version without resealing
    // yields a digest error, not a version error, so the digest is checked before the version is
    // interpreted. "One byte short" reports size-1 bytes read against the size announced in the
    // header.
    const Case cases[] = {
        {"a PDF", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj"), QStringLiteral("não é um relatório arquivado")},
        {"an empty file", QByteArray(), QStringLiteral("não é um relatório arquivado")},
        {"the signature alone", good.left(8), QStringLiteral("o arquivo está truncado: tem 8 bytes")},
        {"one byte short", good.chopped(1),
         QStringLiteral("truncado ou danificado: tem %1 bytes, o cabeçalho anuncia %2").arg(size - 1).arg(size)},
        {"half of it", good.left(size / 2), QStringLiteral("truncado ou danificado")},
        {"a byte appended", good + 'x', QStringLiteral("tem %1 bytes, o cabeçalho anuncia só %2").arg(size + 1).arg(size)},
        {"a changed text", corrupted(good, size / 2), QStringLiteral("o resumo SHA-256 não confere")},
        {"a changed digest", corrupted(good, size - 1), QStringLiteral("o resumo SHA-256 não confere")},
        {"a changed version", corrupted(good, 8, 0x02), QStringLiteral("o resumo SHA-256 não confere")},
        {"a newer format", resealed(newer), QStringLiteral("no formato 2, mais novo do que este programa lê (até o formato 1)")},
        {"format 0", resealed(noVersion), QStringLiteral("formato 0, que não existe")},
    };
    // Messages are matched with contains, so the reader may add context around the expected text.
    for (const Case& c : cases) {
        const QString message = refusal(c.bytes);
        EXPECT_TRUE(message.contains(c.message)) << c.what << ": " << message.toStdString();
    }
}

// Every byte of the file, changed in one bit or in all of them: refused,
// with an Error (never a crash, never a model).
TEST(ArchiveReader, aChangedByteAnywhereIsRefused)
{
    // Every position is tried, header and digest included. Each mutation must raise Error and
    // never return a model.
    const QByteArray good = archiveBytes(*handModel());
    for (qsizetype at = 0; at < good.size(); ++at) {
        // The masks flip the lowest bit, the highest bit, and all eight bits of the byte.
        for (char mask : {char(0x01), char(0x80), char(0xff)}) {
            EXPECT_THROW(readArchive(corrupted(good, at, mask)), Error) << "byte " << at;
        }
    }
}

TEST(ArchiveReader, aFileIsNamedInItsError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa de 10-05.r08a"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Ten bytes short, the file is a truncated archive that still starts with the right signature.
    file.write(archiveBytes(*handModel()).chopped(10));
    file.close();
    // Both the truncated file and a path that does not exist must produce a message starting with
    // the path and ": ".
    for (const QString& name : {path, dir.filePath(QStringLiteral("ausente.r08a"))}) {
        try {
            readArchiveFile(name);
            FAIL() << "read " << name.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(name + QStringLiteral(": "))) << e.message().toStdString();
        }
    }
    // No name: said so, rather than a message that starts with nothing.
    try {
        // An empty name is answered with its own sentence instead of a message that starts with ":
        // ".
        readArchiveFile(QString());
        FAIL() << "read a file without a name";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum arquivo foi indicado para abrir o relatório arquivado."));
    }
}

// A file that is no archive is refused on its first bytes, not read whole
// first: here a pipe whose writer stays open (as a device that never ends,
// or a file of gigabytes, would keep the reader reading).
TEST(ArchiveReader, refusesWhatIsNoArchiveBeforeReadingItWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.r08a"));
    // mkfifo creates a POSIX named pipe. Reading it never reaches end-of-file while a writer holds
    // it open.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    std::promise<void> readerDone;
    std::atomic<bool> writerClosed = false;
    // On POSIX, opening a FIFO for writing blocks until a reader opens it, so this thread waits
    // for readArchiveFile. It then writes 4096 bytes that do not start with the signature.
    std::thread writer([&] {
        QFile pipe(path);
        if (pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            pipe.write(QByteArray(4096, 'x'));
        // Closed once the reader is done (or, should it read on, after a
        // while, so that the test ends either way).
        readerDone.get_future().wait_for(std::chrono::seconds(10));
        // This is set only after the wait ends, either on the reader's signal or after 10 seconds.
        // The pipe itself closes after this, when the QFile goes out of scope. A reader that read
        // to the end could therefore only return once this flag is already true.
        writerClosed = true;
    });
    QString message;
    try {
        readArchiveFile(path);
    } catch (const Error& e) {
        message = e.message();
    }
    // This is captured before the writer is released, so it tells whether the reader gave up while
    // the pipe was still open.
    const bool refusedWhileWriting = !writerClosed;
    readerDone.set_value();
    // The join comes before the checks, so the thread never outlives the locals it captured.
    writer.join();
    // If the reader did not throw, message stays empty and this check fails.
    EXPECT_TRUE(message.endsWith(QStringLiteral("não é um relatório arquivado (.r08a): o arquivo não começa pela assinatura do formato")))
        << message.toStdString();
    EXPECT_TRUE(refusedWhileWriting);
}

// Bytes laid out as docs/archive.md says, section by section; a case spoils
// one part.
class Layout {
public:
    // Every number is little-endian, with the width of its parameter type.
    static QByteArray u16(quint16 v) { return bytes(v); }
    static QByteArray u32(quint32 v) { return bytes(v); }
    static QByteArray i32(qint32 v) { return bytes(v); }
    // Doubles are stored as their IEEE-754 bit pattern, reinterpreted as a u64 and written
    // little-endian.
    static QByteArray f64(double v) { return bytes(std::bit_cast<quint64>(v)); }
    static QByteArray u8(quint8 v) { return QByteArray(1, char(v)); }
    // A string is a u32 byte count followed by the UTF-8 bytes, with no terminator.
    static QByteArray string(const QByteArray& utf8) { return u32(quint32(utf8.size())) + utf8; }
    static QByteArray string(const QString& text) { return string(text.toUtf8()); }
    // Each style record is 24 bytes: kind, alignment, flags, a zero byte, a u16 font, a zero u16,
    // a u32 colour, a u32 written as all ones, then an f64 size.
    static QByteArray style(quint8 kind, quint8 align, quint8 flags, quint16 font, quint32 color, double size)
    {
        return u8(kind) + u8(align) + u8(flags) + u8(0) + u16(font) + u16(0) + u32(color) + u32(0xffffffff)
               + f64(size);
    }
    // Each item record is 24 bytes. Coordinates are i32 hundredths of the page unit, so x 1000 and
    // y 2050 are read back as 10 and 20.5.
    static QByteArray item(qint32 x, qint32 y, qint32 w, qint32 h, quint32 content, quint16 name, quint16 style)
    {
        return i32(x) + i32(y) + i32(w) + i32(h) + u32(content) + u16(name) + u16(style);
    }

    // The reader requires exactly this order of sections. Each section after DESC starts with a
    // u32 count of the entries that follow. Style 0 (kind 0, alignment 2, flag 1) is read as a
    // clipped, centred text. Style 1 (kind 1, flag 2) is read as a box with a pen and no brush.
    // The font flag 1 becomes FontSpec's first boolean. Each item's content field is an index into
    // TEXT, and its name field is an index into NAME.
    QList<std::pair<QByteArray, QByteArray>> sections{
        {"DESC", string(QStringLiteral("Título")) + string(QStringLiteral("ANA")) + string(QStringLiteral("R08 6.0"))
                     + u32(1) + string(QStringLiteral("Lote")) + string(QStringLiteral("1\n2"))},
        {"FONT", u32(1) + string(QStringLiteral("Arial")) + f64(8) + u8(1)},
        {"STYL", u32(2) + style(0, 2, 1, 0, 0xff112233, 3.5) + style(1, 0, 2, 0, 0xff000000, 0.26)},
        {"NAME", u32(2) + string(QStringLiteral("ppLabel11")) + string(QStringLiteral("ppShape9"))},
        {"TEXT", u32(1) + string(QStringLiteral("Olá\nmundo"))},
        {"IMAG", u32(0)},
        {"PAGE", string(QStringLiteral("2024-05-10T14:03:22.123-03:00")) + u32(1) + f64(297) + f64(210) + u32(2)
                     + item(1000, 2050, 10000, 400, 0, 0, 0) + item(0, 1560, 28430, 2670, 0, 1, 1)},
    };
    quint32 version = 1;

    // The payload is returned by reference so a case can replace it or append to it. An unknown
    // tag throws logic_error to stop a mistyped case.
    QByteArray& section(const char* tag)
    {
        for (auto& [name, payload] : sections)
            if (name == tag)
                return payload;
        throw std::logic_error(tag);
    }

    // The output is an 8-byte signature, the u32 version, and a zeroed u64 length, followed by
    // each section as a 4-byte tag, a u32 payload length and the payload. The length is then
    // patched at offset 12 to include the 32-byte SHA-256 that is appended over everything before
    // it. For example, an added "XTRA" section with "abc" adds 4 + 4 + 3 = 11 bytes.
    QByteArray sealed() const
    {
        QByteArray out = QByteArray("\x89R08\r\n\x1a\n", 8) + u32(version) + bytes(quint64(0));
        for (const auto& [tag, payload] : sections)
            out += tag + u32(quint32(payload.size())) + payload;
        qToLittleEndian(quint64(out.size() + 32), out.data() + 12);
        return out + QCryptographicHash::hash(out, QCryptographicHash::Sha256);
    }

private:
    template<class T>
    static QByteArray bytes(T v)
    {
        // The buffer is exactly sizeof(T) bytes, filled in little-endian order whatever the host's
        // byte order.
        QByteArray out(sizeof(T), '\0');
        qToLittleEndian(v, out.data());
        return out;
    }
};

TEST(ArchiveReader, readsAnArchiveLaidOutAsTheFormatIsDocumented)
{
    const ReportArchive archive = readArchive(Layout().sealed());
    const PageModel& pages = *archive.pages;
    EXPECT_EQ(pages.description(),
              (RunDescription{"Título", "ANA", "R08 6.0", {{QStringLiteral("Lote"), QStringLiteral("1\n2")}}}));
    EXPECT_EQ(pages.printDateTime(), emission());
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.page(1).size, QSizeF(297, 210));
    const auto text = findText(pages.page(1), "ppLabel11");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("Olá\nmundo"));
    // A worked example: the item (1000, 2050, 10000, 400) in hundredths becomes (10, 20.5, 100,
    // 4).
    EXPECT_EQ(text->box, QRectF(10, 20.5, 100, 4));
    EXPECT_EQ(text->align, TextAlign::Center);
    EXPECT_TRUE(text->clip);
    EXPECT_EQ(text->color, 0xff112233);
    EXPECT_DOUBLE_EQ(text->lineHeight, 3.5);
    // The read font must be Arial at size 8 with FontSpec's first boolean set, which comes from
    // FONT's flag byte 1.
    EXPECT_EQ(pages.font(text->font), (FontSpec{QStringLiteral("Arial"), 8, true}));
    const auto box = findBox(pages.page(1), "ppShape9");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->rect, QRectF(0, 15.6, 284.3, 26.7));
    EXPECT_TRUE(box->hasPen);
    EXPECT_FALSE(box->hasBrush);
}

// The digest is right in every case: what is wrong is inside.
TEST(ArchiveReader, refusesSectionsThatDoNotHoldTogether)
{
    using L = Layout;
    struct Case {
        const char* what;
        std::function<void(Layout&)> spoil;
        QString message;
    };
    // This prefix holds an empty emission text, one 297 by 210 page, and an item count of 1. Cases
    // append their single faulty item after it.
    const QByteArray page = L::string(QString()) + L::u32(1) + L::f64(297) + L::f64(210) + L::u32(1);
    // Each case breaks one rule inside a correctly sealed file. For instance, an item with text
    // index 1 is refused when TEXT holds one text, since valid indices are 0 to count-1. "More
    // items than bytes" swaps the item count for 0xffffffff with no items after it, so the reader
    // must check a count against the bytes left before trusting it.
    const Case cases[] = {
        {"a text index past the texts", [&](L& l) { l.section("PAGE") = page + L::item(0, 0, 1, 1, 1, 0, 0); },
         QStringLiteral("seção PAGE: página 1, item 0: texto 1, e há 1")},
        {"a style index past the styles", [&](L& l) { l.section("PAGE") = page + L::item(0, 0, 1, 1, 0, 0, 2); },
         QStringLiteral("página 1, item 0: estilo 2, e há 2")},
        {"a name index past the names", [&](L& l) { l.section("PAGE") = page + L::item(0, 0, 1, 1, 0, 7, 0); },
         QStringLiteral("página 1, item 0: nome 7, e há 2")},
        {"a box with content", [&](L& l) { l.section("PAGE") = page + L::item(0, 0, 1, 1, 3, 1, 1); },
         QStringLiteral("o conteúdo de uma caixa ou linha deveria ser 0, é 3")},
        {"more items than bytes", [&](L& l) { l.section("PAGE") = page.chopped(4) + L::u32(0xffffffff); },
         QStringLiteral("anuncia 4294967295 itens na página 1")},
        {"a page without width", [&](L& l) { l.section("PAGE") = L::string(QString()) + L::u32(1) + L::f64(std::nan("")) + L::f64(210) + L::u32(0); },
         QStringLiteral("a largura da página 1 fora do intervalo")},
        {"an emission that is no date", [&](L& l) { l.section("PAGE") = L::string(QStringLiteral("ontem")) + L::u32(0); },
         QStringLiteral("o momento da emissão não é uma data e hora ISO 8601: ontem")},
        {"an unknown kind of item", [](L& l) { l.section("STYL") = L::u32(1) + L::style(4, 0, 0, 0, 0, 1); },
         QStringLiteral("o estilo 0 tem um tipo de item desconhecido (4)")},
        {"an unknown alignment", [](L& l) { l.section("STYL") = L::u32(1) + L::style(0, 3, 0, 0, 0, 1); },
         QStringLiteral("o estilo 0 tem um alinhamento desconhecido (3)")},
        {"a text style without its font", [](L& l) { l.section("STYL") = L::u32(1) + L::style(0, 0, 0, 1, 0, 1); },
         QStringLiteral("o estilo 0 usa a fonte 1, e há 1")},
        {"a text that is no UTF-8", [](L& l) { l.section("TEXT") = L::u32(1) + L::string(QByteArray("Ol\xe1")); },
         QStringLiteral("seção TEXT: o texto 0 não é UTF-8 válido")},
        {"a picture that is no PNG", [](L& l) { l.section("IMAG") = L::u32(1) + L::string(QByteArray("GIF89a")); },
         QStringLiteral("seção IMAG: a imagem 0 não é um PNG legível")},
        {"a font with unknown flags", [](L& l) { l.section("FONT") = L::u32(1) + L::string(QStringLiteral("Arial")) + L::f64(8) + L::u8(8); },
         QStringLiteral("a fonte 0 tem marcas desconhecidas (8)")},
        {"a section left unread", [](L& l) { l.section("NAME") += "??"; },
         QStringLiteral("seção NAME: sobram 2 bytes")},
        {"a text longer than its section", [](L& l) { l.section("TEXT") = L::u32(1) + L::u32(50) + "abc"; },
         QStringLiteral("o texto 0 anuncia 50 bytes, mas restam 3")},
        {"sections out of order", [](L& l) { std::swap(l.sections[0], l.sections[1]); },
         QStringLiteral("esperava a seção DESC, encontrou 'FONT'")},
        {"a section missing", [](L& l) { l.sections.removeLast(); },
         QStringLiteral("termina antes da seção PAGE")},
        {"a section too many", [](L& l) { l.sections.append(std::make_pair(QByteArray("XTRA"), QByteArray("abc"))); },
         QStringLiteral("há 11 bytes depois da última seção")},
    };
    // A fresh Layout per case keeps one spoil from leaking into the next. sealed() recomputes the
    // length and the digest.
    for (const Case& c : cases) {
        Layout layout;
        c.spoil(layout);
        const QString message = refusal(layout.sealed());
        EXPECT_TRUE(message.contains(c.message)) << c.what << ": " << message.toStdString();
    }
}

class ArchiveFileJobTest : public ReportFixture {
protected:
    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, which fails any comparison with real
        // contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden files are listed too, so any leftover next to the target fails the comparison with
    // the single expected name.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

// Whole or not at all, like a PDF: a job that fails, or pages that cannot
// be archived, leave the old file and no other; a job that ends replaces it.
TEST_F(ArchiveFileJobTest, writesTheFileWholeOrNotAtAll)
{
    const QString target = dir.filePath(QStringLiteral("mapa.r08a"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // An existing file with known contents shows whether a failed job touched it.
    old.write("old");
    old.close();
    auto model = handModel();

    // The progress callback throws on page 2, which aborts the job partway through the pages.
    EXPECT_THROW(ArchiveFileJob(target).write(model, [](int page, int) {
        if (page == 2)
            throw Error(QStringLiteral("falhou na página 2"));
    }),
                 Error);
    EXPECT_EQ(contents(target), QByteArray("old"));
    // After the failure, no second file may remain in the folder.
    EXPECT_EQ(files(), QStringList{"mapa.r08a"});

    model->setComplete(false);
    // Pages that cannot be archived are refused, and the old file stays as it was.
    EXPECT_THROW(ArchiveFileJob(target).write(model, {}), Error);
    EXPECT_EQ(contents(target), QByteArray("old"));
    model->setComplete(true);

    // A job that ends replaces the old contents with exactly what archiveBytes produces, and
    // leaves no second file behind.
    ArchiveFileJob(target).write(model, {});
    EXPECT_EQ(contents(target), archiveBytes(*model));
    EXPECT_EQ(files(), QStringList{"mapa.r08a"});

    try {
        // The error comes from the constructor, before any write is attempted, and the message
        // contains the path.
        ArchiveFileJob job(QStringLiteral("/nonexistent-folder/mapa.r08a"));
        FAIL() << "a job on a folder that does not exist";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent-folder/mapa.r08a"))) << e.message().toStdString();
    }
}

// As a print destination: the report generated once, its pages archived.
TEST_F(ArchiveFileJobTest, aReportPrintsIntoAnArchive)
{
    band<TppDetailBand>(report, QStringLiteral("row"), 10);
    label(band<TppTitleBand>(report, QStringLiteral("title"), 10), QStringLiteral("t"), QStringLiteral("Título"), 0, 0);
    // The describer builds the description from the finished pages. Here it records the page
    // count, which the last check expects to be "1".
    report->setRunDescriber([](const PageModel& pages) {
        return RunDescription{QStringLiteral("Teste"), {}, {}, {{QStringLiteral("Páginas"), QString::number(pages.pageCount())}}};
    });
    const QString target = dir.filePath(QStringLiteral("teste.R08A"));
    // The extension is matched without regard to case, and only at the end of the name: ".R08A" is
    // accepted, ".r08a.pdf" is not.
    EXPECT_TRUE(ArchiveFileJob::isArchiveName(target));
    EXPECT_FALSE(ArchiveFileJob::isArchiveName(QStringLiteral("teste.r08a.pdf")));
    report->setDeviceType(TppReport::dtPrinter);
    // With a printer device and an archive destination, print() writes the archive to the given
    // path.
    report->setPrintDestination(PrintDestination::archiveFile(target));
    const auto printed = report->print();
    const ReportArchive archive = readArchiveFile(target);
    // The archived pages must equal what print() returned.
    EXPECT_EQ(toJson(*archive.pages), toJson(*printed));
    EXPECT_EQ(archive.pages->description().entries.value(0).second, QStringLiteral("1"));
}

} // namespace
} // namespace r08::test

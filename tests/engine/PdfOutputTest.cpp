// What the printer path writes: PDF files read back with poppler's tools.
#include "EngineFixture.h"
#include "PrintDestination.h"
#include "ReportLayout.h"
#include "SampleReport.h"

#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace r08::test {
namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << qPrintable(program) << " failed: " << process.readAllStandardError().constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PdfOutputTest : public ReportFixture {
protected:
    QString pdfPath(const QString& name) const { return dir.filePath(name); }

    // Numbers 1 to 4, one page each.
    void fourPages()
    {
        std::vector<Record> rows;
        for (int i = 1; i <= 4; ++i)
            rows.push_back({i});
        numbers = table(QStringLiteral("t"), {QStringLiteral("N:i")}, rows);
        report->setDataPipeline(numbers.pipeline);
        dbText(band<TppDetailBand>(report, QStringLiteral("row"), 80), QStringLiteral("n"), numbers.pipeline,
               QStringLiteral("N"), 0, 0);
    }

    QTemporaryDir dir;
    sample::Table numbers;
};

TEST_F(PdfOutputTest, sampleReportPrintsItsTextsWithAccentsAndEmbeddedFonts)
{
    sample::SampleReport sample;
    addHiddenRegion(sample.layout().ppRegionConformePara->band());
    TppReport* r = sample.report();
    r->setDeviceType(TppReport::dtPrinter);
    r->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("sample.pdf"))));
    r->print();
    EXPECT_EQ(r->deviceType(), TppReport::dtPrinter);

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath(QStringLiteral("sample.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Mapeamento de Câmaras de Resfriamento")));
    EXPECT_TRUE(text.contains(QStringLiteral("Habilitação")));
    EXPECT_TRUE(text.contains(QStringLiteral("GRAX - CONTAMINAÇÃO GASTROINTESTINAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Legenda Anomalias")));
    EXPECT_FALSE(text.contains(kHiddenCaption));
    const int pages = text.count(u'\f');
    ASSERT_GT(pages, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));

    const QString fonts = run(QStringLiteral("pdffonts"), {pdfPath(QStringLiteral("sample.pdf"))});
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 2) << qPrintable(fonts);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^LiberationSans(-Bold)?\\s")))) << qPrintable(line);
        // emb / sub / uni columns: embedded, with a Unicode map.
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s")))) << qPrintable(line);
    }
}

// The words of a PDF with their boxes, as poppler reads them, page by page.
struct Word {
    QString text;
    double x0, y0, x1, y1;
};

QList<QList<Word>> wordsOf(const QString& pdf)
{
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<QList<Word>> pages;
    for (const QString& page : run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                                   .split(QStringLiteral("<page "))
                                   .mid(1)) {
        QList<Word> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                          m.captured(4).toDouble()});
        }
        pages.append(words);
    }
    return pages;
}

// The report's own PDF draws every text where Qt's printer draws it, with
// the same glyphs (so a reader finds the same words), and the pictures.
TEST_F(PdfOutputTest, theReportsOwnPdfDrawsWhatQtsPrinterDraws)
{
    sample::SampleReport sample;
    TppReport* r = sample.report();
    r->setDeviceType(TppReport::dtPrinter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath(QStringLiteral("qt.pdf")));
    r->setPrintDestination(PrintDestination::printer(printer));
    r->print();
    r->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("own.pdf"))));
    r->print();

    const QList<QList<Word>> qt = wordsOf(pdfPath(QStringLiteral("qt.pdf")));
    const QList<QList<Word>> own = wordsOf(pdfPath(QStringLiteral("own.pdf")));
    ASSERT_EQ(own.size(), qt.size());
    ASSERT_GT(qt.size(), 3);
    for (qsizetype page = 0; page < qt.size(); ++page) {
        ASSERT_EQ(own[page].size(), qt[page].size()) << "page " << page + 1;
        for (qsizetype i = 0; i < qt[page].size(); ++i) {
            const Word& a = qt[page][i];
            const Word& b = own[page][i];
            if (a.text.contains(u':') && b.text.contains(u':'))
                continue;  // the print time
            EXPECT_EQ(b.text, a.text) << "page " << page + 1;
            // A tenth of a point: what rounding to hundredths of a millimetre allows.
            EXPECT_NEAR(b.x0, a.x0, 0.1) << qPrintable(a.text) << " on page " << page + 1;
            EXPECT_NEAR(b.x1, a.x1, 0.1) << qPrintable(a.text) << " on page " << page + 1;
            EXPECT_NEAR(b.y0, a.y0, 0.1) << qPrintable(a.text) << " on page " << page + 1;
        }
    }
    const auto imageLines = [&](const QString& name) {
        return run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath(name)}).split(u'\n', Qt::SkipEmptyParts).size();
    };
    EXPECT_EQ(imageLines(QStringLiteral("own.pdf")), imageLines(QStringLiteral("qt.pdf")));
}

// The job starts on each page as soon as it is filled, before the page
// count is known: every page still shows its number and the final count.
TEST_F(PdfOutputTest, everyPageShowsItsNumberAndTheFinalCount)
{
    sample::SampleReport sample;
    TppReport* r = sample.report();
    r->setDeviceType(TppReport::dtPrinter);
    r->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("count.pdf"))));
    r->print();
    const QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath(QStringLiteral("count.pdf")), QStringLiteral("-")})
            .split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 3);
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages.size())))
            << "page " << page + 1;
}

// A font whose outlines are not TrueType is not one the report's own PDF
// embeds: Qt's printer writes the file instead, fonts embedded.
TEST_F(PdfOutputTest, aFontTheOwnPdfCannotEmbedIsLeftToQtsPrinter)
{
    const QString family = QStringLiteral("Nimbus Sans Narrow");
    if (!QFontInfo(QFont(family)).family().startsWith(family))
        GTEST_SKIP() << "no font of that family on this machine";
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 20);
    label(row, QStringLiteral("narrow"), QStringLiteral("estreito"), 0, 0)->font().setName(family);
    label(row, QStringLiteral("plain"), QStringLiteral("comum"), 0, 6);
    report->setDeviceType(TppReport::dtPrinter);
    report->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("narrow.pdf"))));
    report->print();
    const QString text = run(QStringLiteral("pdftotext"), {pdfPath(QStringLiteral("narrow.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("estreito")) && text.contains(QStringLiteral("comum"))) << qPrintable(text);
    const QString fonts = run(QStringLiteral("pdffonts"), {pdfPath(QStringLiteral("narrow.pdf"))});
    EXPECT_TRUE(fonts.contains(QStringLiteral("NimbusSansNarrow"))) << qPrintable(fonts);
}

TEST_F(PdfOutputTest, boldAndItalicStayWithTheirOwnTexts)
{
    auto* row = band<TppDetailBand>(report, QStringLiteral("row"), 60);
    struct Style {
        const char* name;
        bool bold;
        bool italic;
    };
    const Style styles[] = {{"regular1", false, false}, {"bold1", true, false},    {"regular2", false, false},
                            {"italic1", false, true},   {"regular3", false, false}, {"bold2", true, false}};
    double top = 0;
    for (const Style& s : styles) {
        TppLabel* l = label(row, QString::fromLatin1(s.name), QString::fromLatin1(s.name), 0, top, 60, 5);
        l->font().setBold(s.bold);
        l->font().setItalic(s.italic);
        top += 6;
    }
    report->setDeviceType(TppReport::dtPrinter);
    report->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("styles.pdf"))));
    report->print();

    // pdftohtml tells which font each text was drawn with (and marks bold
    // and italic fonts); pdffonts lists the fonts embedded.
    const QString xml = run(QStringLiteral("pdftohtml"),
                            {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdfPath(QStringLiteral("styles.pdf"))});
    static const QRegularExpression text(QStringLiteral("<text [^>]*font=\"(\\d+)\"[^>]*>((?:<[bi]>)*)([a-z0-9]+)"));
    QHash<QString, QString> fontOfStyle;
    int seen = 0;
    for (auto it = text.globalMatch(xml); it.hasNext(); ++seen) {
        const auto m = it.next();
        const QString name = m.captured(3);
        EXPECT_EQ(m.captured(2).contains(u"<b>"), name.startsWith(u"bold")) << qPrintable(name);
        EXPECT_EQ(m.captured(2).contains(u"<i>"), name.startsWith(u"italic")) << qPrintable(name);
        const QString style = name.left(name.size() - 1);
        if (fontOfStyle.contains(style)) {
            EXPECT_EQ(fontOfStyle.value(style), m.captured(1)) << qPrintable(name);
        }
        fontOfStyle.insert(style, m.captured(1));
    }
    EXPECT_EQ(seen, 6) << qPrintable(xml);
    EXPECT_EQ(QSet<QString>(fontOfStyle.cbegin(), fontOfStyle.cend()).size(), 3) << qPrintable(xml);
    const QString fonts = run(QStringLiteral("pdffonts"), {pdfPath(QStringLiteral("styles.pdf"))});
    for (const char* font : {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic "})
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(font))) << qPrintable(fonts);
}

TEST_F(PdfOutputTest, givenPrinterPrintsItsPageRangeWithoutAnyDialog)
{
    // The dialog asks for the range before the pages exist: a range past the
    // end is cut at the end, one wholly past it is an error and no file.
    struct Case {
        int from, to;
        QStringList pages;
        QString error;
    };
    const std::vector<Case> cases = {
        {2, 3, {"2", "3"}, {}},
        {3, 9, {"3", "4"}, {}},
        {5, 6, {}, QStringLiteral("Nenhuma página a imprimir: o intervalo pedido começa na página 5 e o relatório tem 4 páginas.")},
    };
    fourPages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const QString path = pdfPath(QStringLiteral("range-%1.pdf").arg(c.from));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(c.from, c.to);
        report->setPrintDestination(PrintDestination::printer(printer));
        report->setDeviceType(TppReport::dtPrinter);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(errorOf([&] { report->print(); }), c.error);
            // Not even the temporary file the PDF is written to first.
            EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("range-5*")}, QDir::Files).isEmpty());
            continue;
        }
        report->print();
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+56[67](\\.\\d+)? x 283(\\.\\d+)? pts")))) << qPrintable(info);
        QStringList pages;
        for (const QString& page : run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(u'\f'))
            if (!page.trimmed().isEmpty())
                pages << page.trimmed();
        EXPECT_EQ(pages, c.pages);
    }
    expectNoRunLeft();
}

TEST_F(PdfOutputTest, unwritableFileIsAnError)
{
    band<TppDetailBand>(report, QStringLiteral("row"), 10);
    report->setDeviceType(TppReport::dtPrinter);
    report->setPrintDestination(PrintDestination::pdfFile(QStringLiteral("/nonexistent-folder/out.pdf")));
    EXPECT_THROW(report->print(), Error);
    expectNoRunLeft();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files this process writes may grow to `bytes` at most while it
// lives: a write past that fails as on a full disk (with EFBIG instead of
// ENOSPC), without a disk to fill.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
};

// A file that cannot be written where it was asked for is named with the
// reason, and what was there stays: a named pipe (or a device such as
// /dev/null) stays what it is instead of being replaced by a plain file
// while the print "succeeds"; a file that does not fit on the disk says
// why and keeps its old contents (a small archive's bytes, held back until
// the file closed, were cut there and the cut file took the old one's
// place as if whole).
TEST_F(PdfOutputTest, aTargetThatCannotTakeTheFileIsNamedWithTheReasonAndKept)
{
    fourPages();
    report->setDeviceType(TppReport::dtPrinter);
    struct Kind {
        const char* what;
        QString name;
        std::shared_ptr<PrintDestination> (*destination)(const QString&);
    };
    const std::vector<Kind> kinds{{"PDF", QStringLiteral("mapa.pdf"), &PrintDestination::pdfFile},
                                  {"archive", QStringLiteral("mapa.r08a"), &PrintDestination::archiveFile}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const QString pipe = pdfPath(QStringLiteral("fila-") + kind.name);
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        report->setPrintDestination(kind.destination(pipe));
        const QString message = errorOf([&] { report->print(); });
        EXPECT_TRUE(message.contains(pipe) && message.contains(QStringLiteral("não é um arquivo comum")))
            << message.toStdString();
        struct stat status {};
        EXPECT_TRUE(stat(QFile::encodeName(pipe).constData(), &status) == 0 && S_ISFIFO(status.st_mode));

        const QString full = pdfPath(kind.name);
        {
            QFile old(full);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        report->setPrintDestination(kind.destination(full));
        QString tooBig;
        {
            const FileSizeLimit limit(100);
            tooBig = errorOf([&] { report->print(); });
        }
        EXPECT_TRUE(tooBig.contains(full) && tooBig.contains(QString::fromLocal8Bit(strerror(EFBIG))))
            << tooBig.toStdString();
        EXPECT_EQ(contents(full), QByteArray("old"));
        const QStringList namedLikeIt{QStringLiteral("*") + kind.name + QStringLiteral("*")};
        EXPECT_EQ(QDir(dir.path()).entryList(namedLikeIt, QDir::Files | QDir::Hidden), QStringList{kind.name});
    }
    expectNoRunLeft();
}

// A PDF file appears whole or not at all: a job that fails while its pages
// fill or while they go to the file leaves the file that was there, and no
// other file beside it; a job that ends replaces it.
TEST_F(PdfOutputTest, aFailedJobLeavesTheOldFileAndNoOther)
{
    fourPages();
    const QString target = pdfPath(QStringLiteral("report.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const auto destination = PrintDestination::pdfFile(target);
    const QStringList onlyTheTarget{QStringLiteral("report.pdf")};
    const auto filesInFolder = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };

    std::unique_ptr<PrintJob> job = destination->beginJob(QStringLiteral("R08"));
    const auto pages = generate();
    ASSERT_EQ(pages->pageCount(), 4);
    EXPECT_THROW(job->write(pages,
                            [](int page, int) {
                                if (page == 2)
                                    throw Error(QStringLiteral("falhou na página 2"));
                            }),
                 Error);
    job.reset();
    EXPECT_EQ(contents(target), QByteArray("old")) << "a job that stopped at page 2";
    EXPECT_EQ(filesInFolder(), onlyTheTarget);

    report->setDeviceType(TppReport::dtPrinter);
    report->setPrintDestination(destination);
    report->setBeforePrint([](QObject*) { throw Error(QStringLiteral("falhou ao gerar")); });
    EXPECT_THROW(report->print(), Error);
    EXPECT_EQ(contents(target), QByteArray("old")) << "a job whose pages did not fill";
    EXPECT_EQ(filesInFolder(), onlyTheTarget);

    report->setBeforePrint({});
    report->print();
    const QString info = run(QStringLiteral("pdfinfo"), {target});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n")))) << qPrintable(info);
    EXPECT_EQ(filesInFolder(), onlyTheTarget);
}

QString field(const QString& text, const QString& name)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s+(.*)$").arg(name), QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

QString element(const QString& xml, const QString& name)
{
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(name), QRegularExpression::DotMatchesEverythingOption);
    return re.match(xml).captured(1);
}

// A PDF file is PDF/A-1b: its XMP metadata says so and carries the run's
// description (subject and author besides), agreeing with the information
// dictionary Qt writes (title, creator, creation date), as PDF/A wants.
TEST_F(PdfOutputTest, aPdfFileIsPdfA1bWithTheRunsDescriptionInItsMetadata)
{
    fourPages();
    report->setRunDescriber([](const PageModel& pages) {
        return RunDescription{QStringLiteral("Mapa <teste> & cia"), QStringLiteral("ANA"), QStringLiteral("R08 9.9"),
                              {{QStringLiteral("Lote"), QStringLiteral("1\n2")},
                               {QStringLiteral("Páginas"), QString::number(pages.pageCount())}}};
    });
    report->setDeviceType(TppReport::dtPrinter);
    report->setPrintDestination(PrintDestination::pdfFile(pdfPath(QStringLiteral("a.pdf"))));
    report->print();

    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdfPath(QStringLiteral("a.pdf"))});
    const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdfPath(QStringLiteral("a.pdf"))});
    EXPECT_EQ(field(info, QStringLiteral("Title")), QStringLiteral("Mapa <teste> & cia"));
    EXPECT_EQ(field(info, QStringLiteral("Creator")), QStringLiteral("R08 9.9"));
    EXPECT_EQ(element(meta, QStringLiteral("pdfaid:part")), QStringLiteral("1"));
    EXPECT_EQ(element(meta, QStringLiteral("pdfaid:conformance")), QStringLiteral("B"));
    EXPECT_TRUE(element(meta, QStringLiteral("dc:title")).contains(QStringLiteral(">Mapa &lt;teste&gt; &amp; cia<"))) << qPrintable(meta);
    EXPECT_TRUE(element(meta, QStringLiteral("dc:description")).contains(QStringLiteral(">Lote: 1, 2; Páginas: 4<"))) << qPrintable(meta);
    EXPECT_TRUE(element(meta, QStringLiteral("dc:creator")).contains(QStringLiteral("<rdf:li>ANA</rdf:li>"))) << qPrintable(meta);
    EXPECT_EQ(element(meta, QStringLiteral("xmp:CreatorTool")), QStringLiteral("R08 9.9"));
    EXPECT_EQ(element(meta, QStringLiteral("pdf:Producer")), field(info, QStringLiteral("Producer")));
    const QDateTime created = QDateTime::fromString(field(info, QStringLiteral("CreationDate")), Qt::ISODate);
    ASSERT_TRUE(created.isValid()) << qPrintable(info);
    EXPECT_EQ(QDateTime::fromString(element(meta, QStringLiteral("xmp:CreateDate")), Qt::ISODate), created);
    EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTime())), 60);
}

// The engine never asks where to print: a report printed on "Printer"
// without a destination is refused before anything is generated.
TEST_F(PdfOutputTest, printingWithoutADestinationIsAnErrorAndGeneratesNothing)
{
    band<TppDetailBand>(report, QStringLiteral("row"), 10);
    int generations = 0;
    report->setBeforePrint([&](QObject*) { ++generations; });
    report->setDeviceType(TppReport::dtPrinter);
    EXPECT_THROW(report->print(), Error);
    EXPECT_EQ(generations, 0);
}

} // namespace
} // namespace r08::test

// What the printer path writes: PDF files read back with poppler's tools.
#include "EngineFixture.h"
#include "PrintDestination.h"
#include "ReportLayout.h"
#include "SampleReport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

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
    fourPages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    report->setPrintDestination(PrintDestination::printer(printer));
    report->setDeviceType(TppReport::dtPrinter);
    report->print();

    const QString info = run(QStringLiteral("pdfinfo"), {pdfPath(QStringLiteral("range.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+56[67](\\.\\d+)? x 283(\\.\\d+)? pts")))) << qPrintable(info);
    QStringList pages;
    for (const QString& page : run(QStringLiteral("pdftotext"), {pdfPath(QStringLiteral("range.pdf")), QStringLiteral("-")}).split(u'\f'))
        if (!page.trimmed().isEmpty())
            pages << page.trimmed();
    EXPECT_EQ(pages, (QStringList{"2", "3"}));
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

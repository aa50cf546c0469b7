// Report archives and the files around them are outside input: typed text
// that reaches an archive's description and a PDF's metadata stays text
// there (it cannot change the XMP packet's structure), and file names with
// shell and quoting characters are taken for exactly what they are.
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "InjectionCorpus.h"
#include "PageModel.h"
#include "PdfFileJob.h"
#include "PrintQString.h"
#include "ProgramRun.h"
#include "SecurityScenario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace r08::test::security {

namespace {

// One page, and a description made of hostile texts.
std::shared_ptr<PageModel> describedPages(const RunDescription& description)
{
    auto model = std::make_shared<PageModel>();
    Page& page = model->addPage({297, 210});
    page.items.push_back(TextItem{{10, 10, 100, 5}, description.title, "ppLabel11", 4, 0xff000000,
                                  model->fontIndex({"Arial", 8}), TextAlign::Left, false});
    model->setDescription(description);
    model->finish();
    return model;
}

// The text of each element of an XMP packet that holds text, by name; fails
// the test when the packet is no well-formed XML.
QMultiMap<QString, QString> xmpTexts(const QString& xmp)
{
    QMultiMap<QString, QString> texts;
    QXmlStreamReader xml(xmp);
    QString element;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            element = xml.qualifiedName().toString();
        else if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            texts.insert(element, xml.text().toString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// What XML 1.0 can hold of a text: the control characters go.
QString xmlKeeps(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            kept += c;
    return kept;
}

} // namespace

// The injection corpus, and texts aimed at the XMP packet itself.
std::vector<HostileText> metadataCorpus()
{
    std::vector<HostileText> corpus = injectionCorpus();
    corpus.push_back({"closes its element and claims PDF/A-2",
                      "</rdf:li></rdf:Alt></dc:title><pdfaid:part>2</pdfaid:part><dc:title><rdf:Alt><rdf:li>"});
    corpus.push_back({"entities and a CDATA end", "&amp; &#0; &lt; ]]> <![CDATA[x]]>"});
    corpus.push_back({"ends the packet", "<?xpacket end=\"w\"?>"});
    corpus.push_back({"control characters", QStringLiteral("a\x01b\x1bc\td")});
    return corpus;
}

TEST(ArchiveInput, TypedTextStaysTextInTheArchiveAndInThePdfMetadata)
{
    QTemporaryDir dir;
    for (const HostileText& hostile : metadataCorpus()) {
        RunDescription description{hostile.text, hostile.text, hostile.text,
                                   {{QStringLiteral("Habilitação"), hostile.text}, {hostile.text, QStringLiteral("x")}}};
        const auto pages = describedPages(description);
        EXPECT_EQ(readArchive(archiveBytes(*pages)).pages->description(), description) << hostile.what;

        const QString pdf = dir.filePath(QStringLiteral("hostil.pdf"));
        PdfFileJob(pdf, QStringLiteral("R08")).write(pages, {});
        const ProgramRun meta = runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
        ASSERT_EQ(meta.status, 0) << hostile.what;
        const QMultiMap<QString, QString> texts = xmpTexts(meta.out);
        EXPECT_EQ(texts.value(QStringLiteral("pdfaid:part")), QStringLiteral("1")) << hostile.what;
        EXPECT_EQ(texts.values(QStringLiteral("pdfaid:part")).size(), 1) << hostile.what;
        EXPECT_EQ(texts.value(QStringLiteral("pdfaid:conformance")), QStringLiteral("B")) << hostile.what;
        EXPECT_EQ(texts.value(QStringLiteral("rdf:li")), xmlKeeps(hostile.text)) << hostile.what;
        EXPECT_TRUE(texts.values(QStringLiteral("rdf:li")).contains(xmlKeeps(description.summary()))) << hostile.what;
    }
}

// Every program that takes a file name takes it as it is: no shell, no
// quoting, nothing written anywhere else.
TEST(ArchiveInput, FileNamesAreTakenForWhatTheyAre)
{
    Scenario& scenario = Scenario::get();
    QTemporaryDir dir;
    const QString settings =
        scenario.writeSettings(dir.path(), "settings.txt", scenario.settingsText("1", scenario.loginPassword()));
    const QString odd = dir.filePath(QStringLiteral("mapa $(touch invadido) ; 'a' \"b\" `c` *é.r08a"));
    const QString pdf = dir.filePath(QStringLiteral("mapa; rm -rf x & \"y\".pdf"));
    const QString report = builtProgram(QStringLiteral("r08-report"));

    ProgramRun run = runProgram(report, {"--settings", settings, "--line", "1", "--date", "10/05/2024", "--archive", odd},
                                {}, 120000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    run = runProgram(report, {"--verify", odd});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Arquivo: ") + odd)) << run.out.toStdString();
    run = runProgram(report, {"--from-archive", odd, "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = runProgram(builtProgram(QStringLiteral("r08-host")), {"--open", odd, "--close-after", "300"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();

    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QStringList expected{QFileInfo(pdf).fileName(), QFileInfo(odd).fileName(), QStringLiteral("settings.txt")};
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_FALSE(QFile::exists(QStringLiteral("invadido")));
    EXPECT_EQ(scenario.canary(), Scenario::intactCanary());
}

} // namespace r08::test::security

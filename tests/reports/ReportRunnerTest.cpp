// r08-report, run as a program on the fixture's database: its exit codes,
// messages, output files, and the PDF it writes read back with poppler.
#include "PrintQueueFixture.h"
#include "ProgramRun.h"
#include "ReportSession.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace r08::test {

namespace {

// Each test gets its own fixture and so its own temporary directory, removed with the fixture,
// holding a settings file and whatever the runs write.
class ReportRunnerTest : public ::testing::Test {
protected:
    // Writes the fixture database's settings text, made with the argument "1", into settings.txt
    // before any run. Every run that passes --settings reads it back.
    void SetUp() override
    {
        QFile file(settingsFile());
        // Without the settings file no run in the test can reach the database, so a failed open
        // stops the test here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixtureDatabase().settingsText(QStringLiteral("1")).toUtf8());
    }

    QString settingsFile() const { return dir_.filePath(QStringLiteral("settings.txt")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    ProgramRun runReport(const QStringList& options,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QStringList arguments{QStringLiteral("--settings"), settingsFile(), QStringLiteral("--line"),
                              QStringLiteral("1"),          QStringLiteral("--date"), QStringLiteral("10/05/2024")};
        // A case's options come after the base ones. The cases that pass their own --date or
        // --line expect the later value to be the one used: --date 11/05/2024 gives the
        // nothing-found exit 2.
        arguments << options;
        return runProgram(builtProgram(QStringLiteral("r08-report")), arguments, environment, {}, 120000);
    }

    QTemporaryDir dir_;
};

// The PDF's text as pdftotext lays it out, with "-" sending it to standard output so it comes back
// in the run's out.
QString pdfText(const QString& pdf)
{
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out;
}

} // namespace

TEST_F(ReportRunnerTest, writesThePdfWithEmbeddedFontsAndReportsProgress)
{
    // One run writes the report both as a PDF and as the JSON page model, so the two can be
    // checked against each other below.
    const ProgramRun run = runReport({QStringLiteral("--pdf"), path(QStringLiteral("r08.pdf")), QStringLiteral("--json"),
                                      path(QStringLiteral("r08.json"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Progress is written to standard error. That is where both the chamber-loading line and the
    // page-generation line are looked for.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Carregando a câmara 1 - CAMARA UM"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Gerando página 1"))) << run.err.toStdString();

    const QString text = pdfText(path(QStringLiteral("r08.pdf")));
    for (const char* expected : {"Mapeamento de Câmaras de Resfriamento", "R08", "Linha Produção: 1 - ABATE UM",
                                 "Câmara: 1 - CAMARA UM", "Legenda Habilitações", "Total de Meias Carcaças na Câmara:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    const ProgramRun fonts = runProgram(QStringLiteral("pdffonts"), {path(QStringLiteral("r08.pdf"))});
    // pdffonts prints two header lines before one row per font, and mid(2) drops them. An empty
    // remainder would mean the PDF uses no fonts, which fails the test rather than passing every
    // row vacuously.
    const QStringList lines = fonts.out.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    // A row counts as embedded when it holds " yes " with the surrounding blanks. The blanks stop
    // a match on text that merely contains "yes".
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QLatin1String(" yes "))) << "not embedded: " << line.toStdString();

    QFile json(path(QStringLiteral("r08.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonDocument model = QJsonDocument::fromJson(json.readAll());
    EXPECT_TRUE(model.isObject());
    const QString pages = runProgram(QStringLiteral("pdfinfo"), {path(QStringLiteral("r08.pdf"))}).out;
    // The page count pdfinfo reads from the PDF must equal the size of the model's "pages" array.
    // The JSON and the PDF therefore describe the same run.
    EXPECT_TRUE(pages.contains(QStringLiteral("Pages:           %1").arg(model.object()[QStringLiteral("pages")].toArray().size())))
        << pages.toStdString();
}

// Exit 2 means nothing was found for the day, and exit 1 means the arguments were refused. Either
// way the run must not touch an existing output file.
TEST_F(ReportRunnerTest, exitCodesAndMessages)
{
    struct Case {
        QStringList options;
        int status;
        QString message;
    };
    // The same-file cases spell one path two ways ("./out.pdf" against "out.pdf"). They also cover
    // the PDF naming the settings file, which the run would otherwise overwrite after reading it.
    const Case cases[] = {
        {{QStringLiteral("--date"), QStringLiteral("11/05/2024")}, 2,
         QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ")},
        {{QStringLiteral("--lotes"), QStringLiteral("1, x")}, 1, QStringLiteral("' x'")},
        {{QStringLiteral("--camaras"), QStringLiteral("3,abc")}, 1, QStringLiteral("'abc'")},
        {{QStringLiteral("--line"), QStringLiteral("9")}, 1, QStringLiteral("linha de produção 9")},
        {{QStringLiteral("--date"), QString()}, 1, QStringLiteral("Informe a Data do Abate.")},
        // The date box's mask would keep 10/05/2024 of these: another day's
        // report, ended well.
        {{QStringLiteral("--date"), QStringLiteral("10/05/20245")}, 1,
         QStringLiteral("--date '10/05/20245' não é uma data no formato DD/MM/AAAA")},
        {{QStringLiteral("--date"), QStringLiteral("10/05/2024 x")}, 1,
         QStringLiteral("--date '10/05/2024 x' não é uma data no formato DD/MM/AAAA")},
        {{QStringLiteral("--date"), QStringLiteral(" 11/05/2024 ")}, 2,
         QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ")},
        {{QStringLiteral("--bogus"), QStringLiteral("1")}, 1, QStringLiteral("opção desconhecida: --bogus")},
        // Two options naming one file, however spelled: one write would
        // replace the other, or the settings read from it.
        {{QStringLiteral("--json"), path(QStringLiteral("./out.pdf"))}, 1,
         QStringLiteral("--pdf e --json nomeiam o mesmo arquivo")},
        {{QStringLiteral("--archive"), path(QStringLiteral("out.pdf"))}, 1,
         QStringLiteral("--pdf e --archive nomeiam o mesmo arquivo")},
        {{QStringLiteral("--pdf"), settingsFile()}, 1, QStringLiteral("--settings e --pdf nomeiam o mesmo arquivo")},
    };
    // Each case first writes a known previous PDF into out.pdf, so a run that wrote or truncated
    // it would show up in the comparison below.
    for (const Case& c : cases) {
        const QString pdf = path(QStringLiteral("out.pdf"));
        // What was there stays whole when the run writes nothing.
        QFile previous(pdf);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
        previous.close();
        // The PDF path comes first, so a case's own --json, --archive or --pdf is checked against
        // it.
        const ProgramRun run = runReport(QStringList{QStringLiteral("--pdf"), pdf} + c.options);
        EXPECT_EQ(run.status, c.status) << c.options.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        QFile kept(pdf);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("previous report"));
        // The count includes hidden files, so a temporary file left behind by an interrupted write
        // would also raise it above two.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)  // settings, out.pdf
            << QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    }
}

TEST_F(ReportRunnerTest, aPickListsTheDialogsRowsOrWritesTheMemoAfterThePick)
{
    struct Case {
        QStringList options;
        int status;
        QString out;
        QString err;
    };
    // Without --confirm a pick prints the dialog's rows as CSV with SEL 0. With a choice and
    // --confirm, or when only one row is left, it prints the chosen codes one per line on standard
    // output.
    const Case cases[] = {
        {{"--pick", "destinos"}, 0, "SEL,Destino,Descrição\n0,UE,UNIAO EUROPEIA\n0,CHN,CHINA\n0,MI,MERCADO INTERNO\n", ""},
        {{"--pick", "destinos", "--destinos", "CHN", "--confirm"}, 0, "CHN\nUE\nMI\n", ""},
        // One chamber left: the dialog adds it by itself.
        {{"--pick", "camaras", "--camaras", "3"}, 0, "3\n7\n", ""},
        {{"--pick", "lotes"}, 0,
         "SEL,Sequência,Propriedade Rural\n0,1,( 1 )JOAO DA SILVA - FAZENDA BOA VISTA\n"
         "0,2,( 2 )JOAO DA SILVA - FAZENDA BOA VISTA\n0,5,( 5 )JOAO DA SILVA - FAZENDA BOA VISTA\n", ""},
        // The search runs on the preselected column, the property, with "Contendo".
        {{"--pick", "lotes", "--lotes", "2", "--search", "( 5 )"}, 0, "2\n5\n", ""},
        {{"--pick", "destinos", "--search", "x'y\\"}, 0, "SEL,Destino,Descrição\n", ""},
        {{"--pick", "lotes", "--date", ""}, 1, "", "Atenção! Informe a Data do Abate antes de informar o Lote. "},
        {{"--pick", "camaras", "--camaras", "3,x"}, 1, "", "'x'"},
        {{"--pick", "outros"}, 1, "", "--pick precisa de destinos, camaras ou lotes"},
        // A pick writes no report: an output asked for besides is refused,
        // not left unwritten with exit 0.
        {{"--pick", "destinos", "--pdf", path("r08.pdf")}, 1, "", "--pick não se combina com --pdf"},
        {{"--pick", "camaras", "--printer", "fila"}, 1, "", "--pick não se combina com --printer"},
        {{"--pick", "lotes", "--archive", path("r08.r08a")}, 1, "", "--pick não se combina com --archive"},
        {{"--pick", "destinos", "--json", path("r08.json")}, 1, "", "--pick não se combina com --json"},
        {{"--pick", "destinos", "--data", path("dados")}, 1, "", "--pick não se combina com --data"},
    };
    // Only the picks with a nonzero status name an error to find in standard error. Standard
    // output must match exactly in every case.
    for (const Case& c : cases) {
        const ProgramRun run = runReport(c.options);
        EXPECT_EQ(run.status, c.status) << c.options.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.options.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    }
}

TEST_F(ReportRunnerTest, dataFolderHoldsEachDatasetTheRunOpened)
{
    const QString data = path(QStringLiteral("data"));
    // --data asks the run to save one CSV per dataset it opened, named after the dataset, next to
    // the PDF.
    const ProgramRun run = runReport({QStringLiteral("--pdf"), path(QStringLiteral("r08.pdf")), QStringLiteral("--data"), data});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Sorting makes the comparison independent of the order the folder lists its entries in.
    QStringList files = QDir(data).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"cds_ConformePara.csv", "cds_Legenda.csv", "cds_LegendaAnomalias.csv",
                                  "cds_Relatorio.csv", "cds_Resumo.csv", "cds_classificado.csv", "cds_lotes.csv"}));
    QFile lots(QDir(data).filePath(QStringLiteral("cds_lotes.csv")));
    ASSERT_TRUE(lots.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(lots.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The first line is the header, so the loads start from the second line.
    EXPECT_EQ(lines.value(0), QStringLiteral("ID_CAMARA,LOTE"));
    // One load per chamber: 101, 102 and 103.
    QStringList chambers;
    // Only the first column, ID_CAMARA, is kept. removeDuplicates keeps each value's first
    // occurrence, so the expected list also checks that the chambers were loaded in the order 101,
    // 102, 103.
    for (const QString& line : lines.mid(1))
        chambers << line.section(u',', 0, 0);
    chambers.removeDuplicates();
    EXPECT_EQ(chambers, (QStringList{"101", "102", "103"}));

    // A later run into the same folder leaves the files of its own datasets
    // only: nothing found opens the main dataset alone.
    const ProgramRun nothing = runReport({QStringLiteral("--pdf"), path(QStringLiteral("r08.pdf")), QStringLiteral("--data"),
                                          data, QStringLiteral("--date"), QStringLiteral("11/05/2024")});
    // Exit 2 is the nothing-found status. Only cds_Relatorio.csv may remain, so the seven files of
    // the first run must have been removed, not kept beside the new one.
    ASSERT_EQ(nothing.status, 2) << nothing.err.toStdString();
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{"cds_Relatorio.csv"});
}

// The text of each page of a PDF, and its page count, as poppler reads them.
QStringList pdfPages(const QString& pdf)
{
    // pdftotext ends every page with a form feed, so splitting on it leaves a last piece holding
    // only blanks. That piece is dropped here, and the list's size is the page count.
    QStringList pages = pdfText(pdf).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// pdfinfo's standard output for the given arguments, such as -isodates or -meta before the file
// name.
QString pdfInfo(const QStringList& arguments) { return runProgram(QStringLiteral("pdfinfo"), arguments).out; }

// A file that cannot be opened reads as an empty array, so two missing files compare equal to each
// other.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open ends only this helper through the ASSERT; the calling test goes on with the file
// unwritten.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs r08-report with only the arguments given, without the settings, line and date runReport
// adds. The archive cases use it to work without the database.
ProgramRun runOffline(const QStringList& arguments)
{
    return runProgram(builtProgram(QStringLiteral("r08-report")), arguments, {}, 120000);
}

// The report written straight to a PDF, and written to an archive then
// turned into a PDF without the database, give the same text on every page
// and the same pages; the archive holds the very pages the PDF was printed
// from. Both PDFs are PDF/A-1b and describe the run in their metadata.
TEST_F(ReportRunnerTest, anArchiveTurnedIntoAPdfGivesThePdfPrintedDirectly)
{
    const QString direct = path(QStringLiteral("direto.pdf"));
    const QString archive = path(QStringLiteral("mapa.r08a"));
    // The direct run writes the PDF, the archive and the JSON model together, with two
    // destinations and --sem-conforme-para. That gives the metadata below a description that is
    // not the default one.
    ProgramRun run = runReport({"--pdf", direct, "--archive", archive, "--json", path("direto.json"),
                                "--destinos", "UE,CHN", "--sem-conforme-para"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString converted = path(QStringLiteral("convertido.pdf"));
    run = runOffline({"--from-archive", archive, "--pdf", converted, "--json", path("convertido.json")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The JSON of the converted archive must match the direct run's byte for byte, not merely in
    // page count.
    EXPECT_EQ(fileBytes(path("convertido.json")), fileBytes(path("direto.json")));
    const QStringList directPages = pdfPages(direct);
    // More than one page is needed, so the page-by-page comparison also checks the order and the
    // page breaks.
    ASSERT_GT(directPages.size(), 1);
    EXPECT_EQ(pdfPages(converted), directPages);
    for (const QString& pdf : {direct, converted}) {
        const QString info = pdfInfo({QStringLiteral("-isodates"), pdf});
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(directPages.size()))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           R08 - Mapeamento de Câmaras de Resfriamento\n")))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Creator:         R08 "))) << info.toStdString();
        const QString meta = pdfInfo({QStringLiteral("-meta"), pdf});
        // The XMP metadata must declare PDF/A part 1, conformance B.
        EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>"))) << meta.toStdString();
        EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
        // The metadata must name the database login user in an rdf:li element, and give the
        // filters as one line in the window's order.
        EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>%1</rdf:li>").arg(TestDatabase::loginUser()))) << meta.toStdString();
        EXPECT_TRUE(meta.contains(QStringLiteral("Linha Produção: 1 - ABATE UM; Data do Abate: 10/05/2024; "
                                                 "Habilitação: UE, CHN; Lote: ; Câmara: ; Exibir Conforme Para: Não")))
            << meta.toStdString();
        const QStringList fonts = runProgram(QStringLiteral("pdffonts"), {pdf}).out.split(u'\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts)
            EXPECT_TRUE(font.contains(QLatin1String(" yes "))) << "not embedded: " << font.toStdString();
    }
}

TEST_F(ReportRunnerTest, verifyPrintsTheRunAndIntegroOrNamesWhatDoesNotMatch)
{
    const QString archive = path(QStringLiteral("mapa.r08a"));
    // --archive alone writes only the archive, and no PDF named after it appears beside it.
    const ProgramRun written = runReport({"--archive", archive, "--lotes", "1,2"});
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("mapa.pdf"))));

    const ProgramRun verified = runOffline({"--verify", archive});
    EXPECT_EQ(verified.status, 0) << verified.err.toStdString();
    for (const char* line : {"Título: R08 - Mapeamento de Câmaras de Resfriamento\n", "Linha Produção: 1 - ABATE UM\n",
                             "Data do Abate: 10/05/2024\n", "Lote: 1, 2\n", "Formato: 1\n", "SHA-256: "})
        EXPECT_TRUE(verified.out.contains(QString::fromUtf8(line))) << line << "\n" << verified.out.toStdString();
    // The verdict is the last line of the verification, after the run's description and the
    // SHA-256 line.
    EXPECT_TRUE(verified.out.endsWith(QStringLiteral("\níntegro\n"))) << verified.out.toStdString();

    const QByteArray bytes = fileBytes(archive);
    // More than 1000 bytes are needed, so the offsets below fall inside the file and the truncated
    // case still leaves content to read.
    ASSERT_GT(bytes.size(), 1000);
    struct Case {
        const char* name;
        QByteArray contents;
        QString message;
    };
    // Flips one bit, with XOR 0x04, of a copy at the given offset, leaving the file's length
    // unchanged.
    const auto flipped = [&](qsizetype at) {
        QByteArray changed = bytes;
        changed[at] = char(changed[at] ^ 0x04);
        return changed;
    };
    // Each case damages a different region, from byte 1 to the last byte. The length case expects
    // the message to name the file's real byte count, bytes.size(). Truncating by 1000 bytes must
    // be called truncated rather than a digest mismatch.
    const Case cases[] = {
        {"signature", flipped(1), QStringLiteral("não é um relatório arquivado")},
        {"length", flipped(13), QStringLiteral("danificado: tem %1 bytes").arg(bytes.size())},
        {"description", flipped(40), QStringLiteral("o resumo SHA-256 não confere")},
        {"a page", flipped(bytes.size() - 500), QStringLiteral("o resumo SHA-256 não confere")},
        {"digest", flipped(bytes.size() - 1), QStringLiteral("o resumo SHA-256 não confere")},
        {"truncated", bytes.left(bytes.size() - 1000), QStringLiteral("truncado")},
    };
    // Every damaged copy is written over the same file, so each case runs on its own bytes alone.
    for (const Case& c : cases) {
        const QString damaged = path(QStringLiteral("danificado.r08a"));
        writeBytes(damaged, c.contents);
        const ProgramRun run = runOffline({"--verify", damaged});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.err.contains(QStringLiteral("r08-report: %1: ").arg(damaged))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << c.name << ": " << run.err.toStdString();
        // A refused archive prints none of its description to standard output. Converting it must
        // fail as well and create no PDF.
        EXPECT_EQ(run.out, QString()) << c.name << ": nothing of a refused file is shown";
        const ProgramRun converted = runOffline({"--from-archive", damaged, "--pdf", path(QStringLiteral("x.pdf"))});
        EXPECT_EQ(converted.status, 1) << c.name;
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.pdf")))) << c.name;
    }
}

TEST_F(ReportRunnerTest, archiveOptionsAndTheirErrors)
{
    const QString archive = path(QStringLiteral("mapa.r08a"));
    writeBytes(archive, "previous archive");
    // Nothing found: no archive is written, the one there stays.
    ProgramRun run = runReport({"--archive", archive, "--date", "11/05/2024"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_EQ(fileBytes(archive), QByteArray("previous archive"));

    struct Case {
        QStringList arguments;
        QString message;
    };
    // Every case runs offline and must exit 1. The last case has settings, line and date but no
    // output, and is refused with the list of outputs it could use.
    const Case cases[] = {
        {{"--verify", archive, "--pdf", path("x.pdf")}, "--verify não se combina com --pdf"},
        {{"--from-archive", archive}, "informe --pdf SAIDA.pdf ou --json SAIDA.json"},
        {{"--from-archive", archive, "--pdf", path("x.pdf"), "--line", "1"}, "--from-archive não se combina com --line"},
        {{"--verify", path("ausente.r08a")}, "ausente.r08a: não foi possível abrir o arquivo"},

        {{"--settings", settingsFile(), "--line", "1", "--date", "10/05/2024"},
         "informe --pdf SAIDA.pdf, --printer FILA ou --archive SAIDA.r08a"},
    };
    for (const Case& c : cases) {
        run = runOffline(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }

    // An archive converted onto itself, or into two outputs on one file:
    // refused, the archive kept whole.
    const QString kept = path(QStringLiteral("guardado.r08a"));
    // A real archive written by a successful run, so the refused conversions below can be checked
    // against its exact bytes.
    ASSERT_EQ(runReport({"--archive", kept}).status, 0);
    const QByteArray archived = fileBytes(kept);
    const Case sameFile[] = {
        {{"--from-archive", kept, "--pdf", kept}, "--from-archive e --pdf nomeiam o mesmo arquivo"},
        {{"--from-archive", kept, "--pdf", path("x.pdf"), "--json", path("x.pdf")},
         "--pdf e --json nomeiam o mesmo arquivo"},
    };
    // The archive must stay byte for byte the same and x.pdf must not appear, so neither output
    // was started before the refusal.
    for (const Case& c : sameFile) {
        run = runOffline(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(fileBytes(kept), archived);
        EXPECT_FALSE(QFile::exists(path("x.pdf")));
    }

    // A name typed in another encoding than UTF-8 (Latin-1 "café.pdf") is
    // refused, not written as "caf\uFFFD.pdf": a script would look for its
    // file in vain after a run that ended well.
    const QString latin1Name = QStringLiteral("exec \"$0\" --from-archive \"$1\" --pdf \"$2$(printf '\\351').pdf\"");
    run = runProgram(QStringLiteral("sh"),
                     {QStringLiteral("-c"), latin1Name, builtProgram(QStringLiteral("r08-report")), kept, path("caf")});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("não é texto UTF-8"))) << run.err.toStdString();
    // No file beginning with "caf" may be left in the directory, whatever the name was written as.
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("caf*")}, QDir::Files), QStringList());
}

// The lines of a report's text that hold its counts: each chamber's count of
// sides and the summary's totals, blanks collapsed.
QStringList countLines(const QString& text)
{
    // A summary line simplified to single blanks, such as "Total 10 20", matches. A "Total" with
    // no number after it does not.
    static const QRegularExpression totals(QStringLiteral("^Total( \\d+)+$"));
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        // simplified() collapses the layout's runs of blanks, so the printed PDF and the direct
        // one compare equal even when their spacing differs.
        const QString simple = line.simplified();
        if (simple.contains(QStringLiteral("Total de Meias Carcaças na Câmara:")) || totals.match(simple).hasMatch())
            lines << simple;
    }
    return lines;
}

// --printer sends the same report through the system's print service: the
// tests' PDF queue writes what a printer would print.
TEST_F(ReportRunnerTest, printerSendsTheSameReportToThePrintQueue)
{
    // The fixture provides a print queue that writes each job as a PDF, so what the printer
    // received can be read back like a file.
    PrintQueueFixture queue(QStringLiteral("r08-runner"));
    const ProgramRun direct = runReport({QStringLiteral("--pdf"), path(QStringLiteral("r08.pdf"))});
    ASSERT_EQ(direct.status, 0) << direct.err.toStdString();
    const ProgramRun printed = runReport({QStringLiteral("--printer"), queue.name()});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();

    const QStringList pdfs = queue.waitForPdfs();
    // Exactly one job, so the printer run sent the report once.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pdfPageCount(pdfs[0]), pdfPageCount(path(QStringLiteral("r08.pdf"))));
    const QString text = pdfLayoutText(pdfs[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Câmara: 1 - CAMARA UM"))) << text.toStdString();
    const QStringList counts = countLines(pdfLayoutText(path(QStringLiteral("r08.pdf"))));
    // Four lines: each of the three chambers' count line and the summary's totals line. The
    // printed copy must give the same lines in the same order.
    EXPECT_EQ(counts.size(), 4) << counts.join(u'\n').toStdString();  // three chambers, one summary
    EXPECT_EQ(countLines(text), counts);
}

TEST_F(ReportRunnerTest, aPrintQueueThatCannotPrintEndsTheRunWithItsName)
{
    PrintQueueFixture stopped(QStringLiteral("r08-runner-stopped"));
    stopped.stop();
    PrintQueueFixture rejecting(QStringLiteral("r08-runner-rejecting"));
    rejecting.reject();
    // CUPS_SERVER is pointed at a socket path that does not exist, so the print service cannot be
    // reached from that run.
    QProcessEnvironment unreachable = QProcessEnvironment::systemEnvironment();
    unreachable.insert(QStringLiteral("CUPS_SERVER"), path(QStringLiteral("no-such.sock")));
    struct Case {
        QStringList options;
        QProcessEnvironment environment;
        QString message;
    };
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    // Every case ends with exit 1. Even on a date with no data the status is 1, not the
    // nothing-found 2, which shows the printer is checked before the report runs.
    const Case cases[] = {
        {{"--printer", "r08-nenhuma"}, system, "A impressora 'r08-nenhuma' não existe no serviço de impressão."},
        // Checked before the run: a day without data does not hide it.
        {{"--printer", "r08-nenhuma", "--date", "11/05/2024"}, system, "'r08-nenhuma' não existe"},
        {{"--printer", stopped.name()}, system, "A impressora 'r08-runner-stopped' está parada: nada foi enviado."},
        {{"--printer", rejecting.name()}, system,
         "A impressora 'r08-runner-rejecting' não está aceitando trabalhos: nada foi enviado."},
        {{"--printer", "r08-runner"}, unreachable,
         "no-such.sock não respondeu: a impressora 'r08-runner' não pôde ser consultada."},
        {{"--printer", "r08-runner", "--pdf", "x.pdf"}, system, "--pdf e --printer não se combinam"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runReport(c.options, c.environment);
        EXPECT_EQ(run.status, 1) << c.options.join(u' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // The stopped queue must hold no pending job, and neither queue may have written a PDF.
    // Nothing was sent before the refusal.
    EXPECT_EQ(stopped.pendingJobs(), QStringList()) << "nothing waits in the stopped queue";
    EXPECT_EQ(stopped.pdfs(), QStringList());
    EXPECT_EQ(rejecting.pdfs(), QStringList());
}

} // namespace r08::test

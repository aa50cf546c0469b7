// What the report window says of each run, as its pages keep it and as an
// archive printed from the window holds it: the filters exactly as the user
// set them, the session's company and user, the moment printed on the pages,
// the module's version and the page count.
#include "ArchiveReader.h"
#include "JsonWriter.h"
#include "PrintDestination.h"
#include "ReportWindow.h"
#include "SpeedButton.h"
#include "TestDatabase.h"
#include "TppReport.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace r08::test {
namespace {

class RunDescriptionTest : public ReportWindowTest {
protected:
    // Prints the window's report into an archive; the pages printed.
    std::shared_ptr<const PageModel> printArchive(const QString& path)
    {
        const LastWholeRun printed(*window_->ppRel);
        window_->ppRel->setPrintDestination(PrintDestination::archiveFile(path));
        window_->B_Imprime->click();
        QApplication::processEvents();
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        return printed.pages();
    }

    QTemporaryDir folder;
};

TEST_F(RunDescriptionTest, anArchiveHoldsTheRunAsTheUserSetItAndThePagesItPrinted)
{
    Filters filters;
    filters.destinos = {"UE", "CHN"};
    filters.lotes = {"1", "2", "4"};
    filters.camaras = {"3", "7"};
    filters.conformePara = false;
    filters.assinaturas = true;
    setFilters(filters);
    const QString path = folder.filePath(QStringLiteral("mapa.r08a"));
    const auto printed = printArchive(path);
    ASSERT_NE(printed, nullptr);

    const ReportArchive archive = readArchiveFile(path);
    EXPECT_EQ(toJson(*archive.pages), toJson(*printed));
    const RunDescription& run = archive.pages->description();
    EXPECT_EQ(run, printed->description());
    const QString user = TestDatabase::loginUser();
    EXPECT_EQ(run.title, QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"));
    EXPECT_EQ(run.author, user);
    const QString version = run.entries.value(10).second;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)*$")).match(version).hasMatch()) << version.toStdString();
    EXPECT_EQ(run.creator, QStringLiteral("R08 ") + version);
    const QList<RunDescription::Entry> expected{
        {"Linha Produção", "1 - ABATE UM"},
        {"Data do Abate", "10/05/2024"},
        {"Habilitação", "UE\nCHN"},
        {"Lote", "1\n2\n4"},
        {"Câmara", "3\n7"},
        {"Exibir Conforme Para", "Não"},
        {"Exibir Assinaturas", "Sim"},
        {"Empresa", "1"},
        {"Usuário", user},
        {"Emissão", printed->printDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {"Versão do módulo", version},
        {"Páginas", QString::number(printed->pageCount())},
    };
    EXPECT_EQ(run.entries, expected);
    // The moment in the description is the one the pages print.
    const QString printedMoment = allTexts(*printed, QStringLiteral("ppSystemVariable2")).value(0);
    EXPECT_TRUE(run.entries.value(9).second.startsWith(printedMoment.left(16))) << printedMoment.toStdString();
}

// Empty memos are kept as empty; each run describes itself afresh.
TEST_F(RunDescriptionTest, eachRunDescribesItsOwnFilters)
{
    const auto first = printReport(Filters{});
    ASSERT_NE(first, nullptr);
    Filters second;
    second.lotes = {"2"};
    const auto next = printReport(second);
    ASSERT_NE(next, nullptr);
    const auto entry = [](const PageModel& pages, int index) { return pages.description().entries.value(index); };
    EXPECT_EQ(entry(*first, 2), (RunDescription::Entry{"Habilitação", ""}));
    EXPECT_EQ(entry(*first, 3), (RunDescription::Entry{"Lote", ""}));
    EXPECT_EQ(entry(*first, 5), (RunDescription::Entry{"Exibir Conforme Para", "Sim"}));
    EXPECT_EQ(entry(*next, 3), (RunDescription::Entry{"Lote", "2"}));
    EXPECT_EQ(entry(*next, 11).second, QString::number(next->pageCount()));
}

} // namespace
} // namespace r08::test

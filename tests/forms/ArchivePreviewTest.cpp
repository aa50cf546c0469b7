// A report archive in the preview window: its pages as they were printed,
// its run in the title, printing and saving them as they are (never a new
// generation), and a file that is not a whole, unaltered archive refused
// before anything shows. Also the print dialog's choice of file.
#include "ArchiveFileJob.h"
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "Error.h"
#include "PageModel.h"
#include "PdfFileJob.h"
#include "PreviewForm.h"
#include "PrintDialogDestination.h"
#include "ReportRun.h"
#include "SampleReport.h"
#include "SpeedButton.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace r08;
using namespace r08::test;

namespace {

// Returns an empty array when the file cannot be opened, so a copy that was never written compares
// unequal to the archive's bytes.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper ends only this helper on failure; the calling test goes on and
// finds the file missing or stale.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text of each page of a PDF, read back with poppler.
QStringList pdfPages(const QString& pdf)
{
    // With "-" as output, pdftotext writes to standard output and ends every page with a form
    // feed, so splitting on '\f' gives one piece per page plus an empty tail.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 60 seconds; whatever was written by then is what gets split.
    process.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    // Drops the empty tail left after the last form feed: "a\fb\f" splits into "a", "b" and "" and
    // leaves two pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The sample report's pages, described as a run, kept in an archive file.
class ArchivePreviewTest : public testing::Test {
protected:
    // The describer and the counting beforePrint are installed before the run, so the archive
    // carries the run description; the counter is zeroed after the run so only later generations
    // count.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        sample.report()->setRunDescriber([](const PageModel& pages) {
            // The page count is read from the pages being described, so the title test can compare
            // it with pages->pageCount().
            return RunDescription{QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento"), QStringLiteral("ANA"),
                                  QStringLiteral("R08 6.0"),
                                  {{QStringLiteral("Linha Produção"), QStringLiteral("1 - ABATE UM")},
                                   {QStringLiteral("Lote"), QStringLiteral("1\n2")},
                                   {QStringLiteral("Páginas"), QString::number(pages.pageCount())}}};
        });
        // The handler that was already set is captured by value and still called, so each
        // generation is counted and then runs as designed.
        sample.report()->setBeforePrint([this, designed = sample.report()->beforePrint()](QObject* sender) {
            ++generations;
            designed(sender);
        });
        pages = ReportRun(*sample.report()).finish();
        generations = 0;
        // The archive's bytes are kept to compare against a copy saved from the preview.
        bytes = archiveBytes(*pages);
        writeFile(archivePath(), bytes);
    }

    // A name with a space and a dash, which the title must show as it stands.
    QString archivePath() const { return folder.filePath(QStringLiteral("mapa 10-05.r08a")); }

    // Opens the preview on a file and runs the steps once it shows.
    void preview(const QString& file, const std::function<void(TCF_Preview7&)>& steps)
    {
        TCF_Preview7 window;
        // Queued before ExecuteArchive so it runs inside the event loop that call enters; it waits
        // until the window is visible and active, and closing the window at the end lets
        // ExecuteArchive return.
        QTimer::singleShot(0, &window, [&] {
            const bool shown = QTest::qWaitFor([&] { return window.isVisible() && window.isActiveWindow(); });
            EXPECT_TRUE(shown) << "the preview opens";
            if (shown)
                steps(window);
            // Steps such as a refused file may already have closed the window.
            if (window.isVisible())
                window.close();
        });
        window.ExecuteArchive(file);
    }

    // Prints from the preview as the user does: "&Imprime", then in the
    // print dialog "print to file" into `target`.
    static void printToFile(TCF_Preview7& window, const QString& target)
    {
        bool asked = false;
        // Queued before the click, because the click opens a modal print dialog and only returns
        // once it closes; qWaitFor polls until the active modal widget is a QPrintDialog.
        QTimer::singleShot(0, &window, [&] {
            QPrintDialog* dialog = nullptr;
            // If no print dialog appears, asked stays false and the check after the click reports
            // it.
            if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())); }))
                return;
            asked = true;
            // The dialog's "filename" line edit is used only when it exists and is enabled;
            // otherwise the dialog is rejected so the click can return.
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!file || !file->isEnabled()) {
                ADD_FAILURE() << "the print dialog offers no file";
                dialog->reject();
                return;
            }
            file->setText(target);
            dialog->accept();
        });
        window.B_Imprime->click();
        // A false value here means the dialog never became the active modal widget.
        EXPECT_TRUE(asked) << "the print dialog asks";
    }

    sample::SampleReport sample;
    QTemporaryDir folder;
    std::shared_ptr<const PageModel> pages;
    QByteArray bytes;
    // Counts beforePrint calls made after SetUp, so any value above zero means the report was
    // generated again.
    int generations = 0;
};

TEST_F(ArchivePreviewTest, ShowsTheArchivedPagesWithTheirRunInTheTitle)
{
    preview(archivePath(), [&](TCF_Preview7& w) {
        // The title shows the file name and the description's name/value pairs joined by "; ",
        // with the newline in "1\n2" shown as ", "; for a run of 3 pages it ends "Páginas: 3".
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização - mapa 10-05.r08a - Linha Produção: 1 - ABATE UM; "
                                                  "Lote: 1, 2; Páginas: %1")
                                       .arg(pages->pageCount()));
        EXPECT_EQ(w.ppViewer1->pageCount(), pages->pageCount());
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages->pageCount()));
        EXPECT_TRUE(w.B_Imprime->isEnabled());
        EXPECT_FALSE(w.B_Cancela->isEnabled());
        // Ctrl+End in the page number box goes to the last page.
        QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        const int last = pages->pageCount();
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), last);
        // The shown last page must have the same text as the archived last page.
        EXPECT_EQ(pageText(w.ppViewer1->pages()->page(last)), pageText(pages->page(last)));
    });
    EXPECT_EQ(generations, 0) << "an archive is never generated again";
}

// What prints are the archived pages: a PDF of them, and an archive saved
// again byte for byte the same (the same pages, run and moment of emission).
TEST_F(ArchivePreviewTest, PrintsAndSavesTheArchivedPagesThemselves)
{
    // A ".pdf" name gets a PDF job and a ".r08a" name an archive job, as PrintDialogChoice checks,
    // so one preview prints both ways.
    const QString pdf = folder.filePath(QStringLiteral("impresso.pdf"));
    const QString copy = folder.filePath(QStringLiteral("copia.r08a"));
    preview(archivePath(), [&](TCF_Preview7& w) {
        printToFile(w, pdf);
        printToFile(w, copy);
        // Printing leaves the viewer on the page it was showing.
        EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages->pageCount()));
    });
    EXPECT_EQ(generations, 0);
    // The saved copy must match the archive byte for byte.
    EXPECT_EQ(contents(copy), bytes);
    const QStringList printed = pdfPages(pdf);
    // pdftotext gives one text per printed page, so the counts must match before page n is checked
    // for its "Página n de N" line.
    ASSERT_EQ(printed.size(), pages->pageCount());
    for (int n = 1; n <= pages->pageCount(); ++n) {
        EXPECT_TRUE(printed[n - 1].contains(QStringLiteral("Página %1 de %2").arg(n).arg(pages->pageCount())))
            << "page " << n;
    }
}

TEST_F(ArchivePreviewTest, RefusesAFileThatIsNotAWholeUnalteredArchiveAndShowsNothing)
{
    QByteArray flipped = bytes;
    // XOR with 0x10 flips a single bit of the byte a third of the way in, leaving the length
    // unchanged.
    flipped[bytes.size() / 3] = char(flipped[bytes.size() / 3] ^ 0x10);
    struct Case {
        const char* name;
        QByteArray contents;
        QString message;
    };
    // Each case pairs a damaged file with the words its error must contain: a changed byte, the
    // last 100 bytes cut off, and a PDF header.
    const Case cases[] = {
        {"alterado.r08a", flipped, QStringLiteral("o resumo SHA-256 não confere")},
        {"truncado.r08a", bytes.left(bytes.size() - 100), QStringLiteral("truncado")},
        {"outro.r08a", QByteArray("%PDF-1.4\n"), QStringLiteral("não é um relatório arquivado")},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.contents);
        TCF_Preview7 window;
        bool shown = false;
        // Every 10 ms the timer closes the window if it ever became visible, so a wrongly shown
        // file cannot block ExecuteArchive, and it records that the window was shown.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.isVisible()) {
                shown = true;
                window.close();
            }
        });
        watch.start(10);
        try {
            window.ExecuteArchive(path);
            // Reached only if ExecuteArchive returned without throwing.
            ADD_FAILURE() << c.name << " was shown";
        } catch (const Error& e) {
            // The message must begin with the file's path followed by ": ".
            EXPECT_TRUE(e.message().startsWith(path + QStringLiteral(": "))) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(c.message)) << qPrintable(e.message());
        }
        EXPECT_FALSE(shown) << c.name;
        // A refused file loads no pages into the viewer.
        EXPECT_EQ(window.ppViewer1->pageCount(), 0) << c.name;
    }
}

// A file chosen in the print dialog: an archive when its name ends in
// ".r08a", a PDF otherwise; a printer stays a printer.
TEST(PrintDialogChoice, TheFileNameSaysWhetherAFileIsAnArchiveOrAPdf)
{
    QTemporaryDir folder;
    struct Case {
        QString file;
        bool archive;
    };
    const Case cases[] = {
        {QStringLiteral("mapa.r08a"), true},
        {QStringLiteral("mapa.R08A"), true},
        {QStringLiteral("mapa.pdf"), false},
        {QStringLiteral("mapa"), false},
        {QStringLiteral("mapa.r08a.pdf"), false},
    };
    for (const Case& c : cases) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(c.file));
        const std::unique_ptr<PrintJob> job = PrintDialogDestination::jobFor(std::move(printer));
        // Exactly one of the two job types must match for each name.
        EXPECT_EQ(dynamic_cast<ArchiveFileJob*>(job.get()) != nullptr, c.archive) << qPrintable(c.file);
        EXPECT_EQ(dynamic_cast<PdfFileJob*>(job.get()) != nullptr, !c.archive) << qPrintable(c.file);
    }
    auto printer = std::make_unique<QPrinter>();
    // A native-format printer with no output file gets a PrinterJob.
    printer->setOutputFormat(QPrinter::NativeFormat);
    const std::unique_ptr<PrintJob> job = PrintDialogDestination::jobFor(std::move(printer));
    EXPECT_NE(dynamic_cast<PrinterJob*>(job.get()), nullptr);
}

} // namespace

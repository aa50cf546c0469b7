// The run behind both tool-bar buttons: what it stages, what it refuses,
// what it reopens, and the preview.
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "PreviewForm.h"
#include "PrintProgressWindow.h"
#include "TppViewer.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "Query.h"
#include "ReportDataSets.h"
#include "SpeedButton.h"
#include "TestDatabase.h"
#include "TppReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace r08::test {

class ReportRunTest : public ReportWindowTest {
protected:
    // How many times a dataset opened.
    int countOpens(TDataSet* dataSet)
    {
        auto counter = std::make_shared<int>(0);
        QObject::connect(dataSet, &TDataSet::afterOpen, window_.get(), [counter] { ++*counter; });
        counters_.push_back(counter);
        return int(counters_.size() - 1);
    }
    int opens(int counter) const { return *counters_.at(size_t(counter)); }

    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(ReportRunTest, nothingFoundShowsTheMessageAndPrintsNothing)
{
    Filters filters;
    filters.date = QStringLiteral("11/05/2024");
    setFilters(filters);
    const int summary = countOpens(window_->DataSets->cds_Resumo);
    EXPECT_EQ(print(), nullptr);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ")});
    EXPECT_EQ(opens(summary), 0);
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// A lot or chamber line that is not an integer ends the run with the
// offending text; the datasets are not reopened.
TEST_F(ReportRunTest, aLineThatIsNotAnIntegerStopsTheRun)
{
    struct Case {
        QStringList lotes, camaras;
        QString offending;
    };
    const Case cases[] = {
        {{QStringLiteral("1"), QStringLiteral(" x")}, {}, QStringLiteral(" x")},
        {{}, {QStringLiteral("3 ")}, QStringLiteral("3 ")},
        {{}, {QStringLiteral("3"), QStringLiteral("7,5")}, QStringLiteral("7,5")},
    };
    for (const Case& c : cases) {
        Filters filters;
        filters.lotes = c.lotes;
        filters.camaras = c.camaras;
        setFilters(filters);
        const int main = countOpens(window_->DataSets->cds_Relatorio);
        messages_.clear();
        EXPECT_EQ(print(), nullptr);
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_.first().contains(u'\'' + c.offending + u'\'')) << messages_.first().toStdString();
        EXPECT_EQ(opens(main), 0);
    }
}

// Without a date or a line the report would cover nothing: the run names
// what is missing before it stages anything.
TEST_F(ReportRunTest, missingDateOrLineStopsBeforeStaging)
{
    struct Case {
        QString date;
        bool clearLine;
        QString message;
    };
    const Case cases[] = {
        {QString(), false, QStringLiteral("Informe a Data do Abate.")},
        {QStringLiteral("31/02/2024"), false, QStringLiteral("Data do Abate inválida: 31/02/2024")},
        // Named as the box shows it, with the blanks still to type.
        {QStringLiteral("12"), false, QStringLiteral("Data do Abate inválida: 12/__/____")},
        {QStringLiteral("10/05/2024"), true, QStringLiteral("Informe a Linha Produção.")},
    };
    for (const Case& c : cases) {
        reopenWindow();
        stage(3, {QStringLiteral("STAGED BEFORE")});
        Filters filters;
        filters.destinos = {QStringLiteral("UE")};
        setFilters(filters);
        window_->cxDateEditDataAbate->setText(c.date);
        if (c.clearLine)
            window_->DBLookupComboBoxLinha->setCurrentIndex(-1);
        messages_.clear();
        EXPECT_EQ(print(), nullptr);
        EXPECT_EQ(messages_, QStringList{c.message});
        EXPECT_EQ(staged(3), QStringList{QStringLiteral("STAGED BEFORE")});
    }
}

// A second run restages everything from the window, restores the summary's
// text and reloads the chambers.
TEST_F(ReportRunTest, secondRunInTheSameWindowUsesItsOwnFilters)
{
    const int sides = countOpens(window_->DataSets->cds_classificado);
    Filters first;
    first.camaras = {QStringLiteral("3")};
    first.destinos = {QStringLiteral("UE")};
    auto pages = printReport(first);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(window_->DataSets->Q_Resumo->sql().text().contains(QLatin1String("C.CODIGO_CAMARA IN ( 3 )")));
    EXPECT_EQ(distinct(allTexts(*pages, QStringLiteral("ppDBText20"))), 1);
    EXPECT_EQ(opens(sides), 1);

    pages = printReport({});
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(window_->DataSets->Q_Resumo->sql().text(), window_->sqlResumoOriginal);
    EXPECT_EQ(staged(1), QStringList{});
    EXPECT_EQ(staged(3), QStringList{});
    EXPECT_EQ(distinct(allTexts(*pages, QStringLiteral("ppDBText20"))), 3);
    EXPECT_EQ(distinct(allTexts(*pages, QStringLiteral("pplblProcedencia"))), 1);
    EXPECT_EQ(allTexts(*pages, QStringLiteral("pplblProcedencia")).value(0), QStringLiteral("<Todas>"));
    // The first chamber again, then the two others.
    EXPECT_EQ(opens(sides), 1 + 3);
    const QStringList summaryChambers = rows(*window_->DataSets->cds_Resumo, {QStringLiteral("CAMARA")});
    EXPECT_TRUE(summaryChambers.contains(QStringLiteral("2 - CAMARA DOIS")));
}

// Restoring a minimised window is not its first showing: the line and the
// date stay as the user left them, and the summary's designed text is not
// taken from a run narrowed to one chamber, so a run with no chamber covers
// every chamber again.
TEST_F(ReportRunTest, restoringTheWindowKeepsTheFiltersAndTheDesignedSummary)
{
    Filters narrowed;
    narrowed.line = 2;
    narrowed.camaras = {QStringLiteral("20")};
    ASSERT_NE(printReport(narrowed), nullptr);
    ASSERT_TRUE(window_->DataSets->Q_Resumo->sql().text().contains(QLatin1String("C.CODIGO_CAMARA IN")));

    window_->showMinimized();
    QApplication::processEvents();
    window_->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window_->DBLookupComboBoxLinha->keyValue().toInt(), 2);
    EXPECT_EQ(window_->cxDateEditDataAbate->date().toString(Qt::ISODate), kFixtureDay.toString(Qt::ISODate));

    window_->edtCamara->clear();
    ASSERT_NE(print(), nullptr) << messages_.join(u'\n').toStdString();
    EXPECT_FALSE(window_->DataSets->Q_Resumo->sql().text().contains(QLatin1String("C.CODIGO_CAMARA IN")));
}

// Preview, then print from the preview: the report is generated again,
// the legends are refilled, the logo is not read again, and the pages are
// the preview's. With one chamber the print begins on the chamber the
// preview loaded last, which it must not take for one already listed.
TEST_F(ReportRunTest, printingFromThePreviewRegeneratesTheReport)
{
    struct Case {
        const char* name;
        Filters filters;
        int chambers;
        int sidesOpenedByThePrint;
    };
    Filters oneChamber;
    oneChamber.camaras = {QStringLiteral("3")};
    Filters everyFilter;
    everyFilter.destinos = {QStringLiteral("UE"), QStringLiteral("CHN")};
    everyFilter.lotes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    everyFilter.camaras = {QStringLiteral("3"), QStringLiteral("7")};
    everyFilter.conformePara = false;
    everyFilter.assinaturas = true;
    // The print loads every chamber again but the one the preview loaded
    // last, when it is also the print's first.
    const Case cases[] = {
        {"every chamber", {}, 3, 3},
        {"one chamber", oneChamber, 1, 0},
        {"every filter, signatures", everyFilter, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFilters(c.filters);
        const int legends = countOpens(window_->DataSets->cds_Legenda);
        const int sides = countOpens(window_->DataSets->cds_classificado);
        QFile::remove(pdfPath());
        window_->ppRel->setPrintDestination(PrintDestination::pdfFile(pdfPath()));
        QStringList previewed;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QTimer::singleShot(0, [&] {
            QElapsedTimer waited;
            waited.start();
            while (!(CF_Preview7 && CF_Preview7->Executed) && waited.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!CF_Preview7)
                return;
            previewed = fingerprint(*CF_Preview7->ppViewer1->pages());
            // Once the preview shows the report the logo has been looked up;
            // a logo stored now must not appear in the printout.
            setCompanyLogo(1, logo);
            CF_Preview7->B_Imprime->click();
            CF_Preview7->close();
        });
        const LastWholeRun printedRun(*window_->ppRel);
        window_->B_Visualiza->click();
        setCompanyLogo(1, QImage());
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        ASSERT_FALSE(previewed.isEmpty());
        const auto printed = printedRun.pages();
        ASSERT_NE(printed, nullptr);
        EXPECT_EQ(fingerprint(*printed), previewed);
        EXPECT_TRUE(pagesWith(*printed, QStringLiteral("ppImage2")).empty());
        EXPECT_TRUE(QFile::exists(pdfPath()));
        EXPECT_EQ(opens(legends), 2);
        EXPECT_EQ(opens(sides), c.chambers + c.sidesOpenedByThePrint);
    }
}

// What the print's progress window showed, seen from the run: the window
// (once the first page is filled), and each status it painted.
struct ProgressTraces {
    QPointer<PrintProgressWindow> window;
    QWidget* parent = nullptr;
    bool modal = false;
    QStringList shown;
    bool cancelWhileWriting = false;
};

// Follows the next run of the report; `onFirstPage` acts on the progress
// window once the first page is filled.
void followPrint(TppReport& report, QObject& watch, ProgressTraces& traces,
                 const std::function<void(PrintProgressWindow&)>& onFirstPage)
{
    QObject::connect(&report, &TppReport::runStarted, &watch, [&, onFirstPage](ReportRun* run) {
        QObject::connect(run, &ReportRun::pageFilled, &watch, [&, run, onFirstPage] {
            if (traces.window)
                return;
            traces.window = qobject_cast<PrintProgressWindow*>(QApplication::activeModalWidget());
            if (!traces.window)
                return;
            traces.parent = traces.window->parentWidget();
            traces.modal = traces.window->isModal() && traces.window->isVisible();
            // After the window's own handler: what it shows for each status.
            QObject::connect(run, &ReportRun::statusChange, traces.window, [&, run] {
                traces.shown.append(traces.window->L_Status->text());
                traces.cancelWhileWriting |= run->isWriting() && traces.window->B_Cancela->isEnabled();
            });
            if (onFirstPage)
                onFirstPage(*traces.window);
        });
    });
}

// A print from the window shows how far it is in a modal window over the
// report window, and offers no cancel once the pages are being sent.
// Cancelled while the pages fill (its button, or Esc), it sends nothing and
// says nothing, and the window prints again at once.
TEST_F(ReportRunTest, aPrintShowsItsProgressAndIsCancelledWhileItFills)
{
    setFilters({});
    {
        QObject watch;
        ProgressTraces traces;
        followPrint(*window_->ppRel, watch, traces, {});
        const auto printed = print();
        ASSERT_NE(printed, nullptr);
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        EXPECT_EQ(traces.parent, window_.get());
        EXPECT_TRUE(traces.modal);
        EXPECT_TRUE(traces.shown.contains(QStringLiteral("Gerando página 2..."))) << traces.shown.join(u'|').toStdString();
        EXPECT_TRUE(traces.shown.contains(QStringLiteral("Imprimindo página 1 de %1...").arg(printed->pageCount())))
            << traces.shown.join(u'|').toStdString();
        EXPECT_FALSE(traces.cancelWhileWriting);
        EXPECT_EQ(traces.window, nullptr) << "the window goes with the print";
        ASSERT_TRUE(QFile::remove(pdfPath()));
    }
    struct Cancel {
        const char* what;
        std::function<void(PrintProgressWindow&)> act;
    };
    const Cancel cancels[] = {
        {"Cancela", [](PrintProgressWindow& w) { QTest::mouseClick(w.B_Cancela, Qt::LeftButton); }},
        {"Esc", [](PrintProgressWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const Cancel& c : cancels) {
        SCOPED_TRACE(c.what);
        QObject watch;
        ProgressTraces traces;
        bool stillOpenAfterCancel = false;
        followPrint(*window_->ppRel, watch, traces, [&](PrintProgressWindow& w) {
            // The user acts in the window in front, once it is (on an X
            // server, a moment after it shows; the next page waits).
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
            c.act(w);
            stillOpenAfterCancel = w.isVisible() && !w.B_Cancela->isEnabled();
        });
        EXPECT_EQ(print(), nullptr);
        EXPECT_TRUE(stillOpenAfterCancel) << "the window stays until the fill stops";
        EXPECT_TRUE(traces.shown.contains(QStringLiteral("Cancelando a impressão...")));
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(pdfPath()));
        EXPECT_FALSE(window_->BotaoClicado);
    }
    EXPECT_NE(print(), nullptr);
    EXPECT_TRUE(QFile::exists(pdfPath()));
}

// What one preview made, seen from outside: its window, its run, the run's
// pages and the print button's icon.
struct PreviewTraces {
    QPointer<TCF_Preview7> window;
    QPointer<ReportRun> run;
    std::weak_ptr<const PageModel> pages;
    int pageCount = 0;
    qint64 printIcon = 0;
};

// Previews the report and closes the preview once its pages are filled.
PreviewTraces previewAndClose(TF_RMapeamentoCamaraResfriamentoV6& window)
{
    PreviewTraces traces;
    QObject watch;
    QObject::connect(window.ppRel, &TppReport::runStarted, &watch, [&](ReportRun* run) {
        traces.run = run;
        traces.window = CF_Preview7;
        QObject::connect(run, &ReportRun::finished, &watch, [&, run] {
            traces.pages = run->pages();
            traces.pageCount = run->pages()->pageCount();
            traces.printIcon = traces.window ? traces.window->B_Imprime->icon().cacheKey() : 0;
            if (traces.window)
                QTimer::singleShot(0, traces.window, [w = traces.window] { w->close(); });
        });
    });
    window.B_Visualiza->click();
    return traces;
}

// A user previews the report many times a day in one window: nothing of a
// preview may stay once it is closed (its window, its run, its pages, the
// objects it made), and what every preview shows alike (its buttons'
// glyphs) is made once, not again for each one.
TEST_F(ReportRunTest, aClosedPreviewLeavesNothingBehind)
{
    setFilters({});
    previewAndClose(*window_);  // the first one makes what stays for all
    QTest::qWait(0);
    const auto widgets = QApplication::allWidgets().size();
    const auto objectsOfTheWindow = window_->findChildren<QObject*>().size();
    const auto objectsOfTheApplication = qApp->findChildren<QObject*>().size();
    qint64 printIcon = 0;
    for (int i = 0; i < 3; ++i) {
        const PreviewTraces traces = previewAndClose(*window_);
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        EXPECT_GT(traces.pageCount, 0) << "the preview showed the report";
        EXPECT_TRUE(QTest::qWaitFor([&] { return traces.window.isNull(); })) << "the preview window goes";
        EXPECT_TRUE(traces.run.isNull()) << "its run goes with it";
        EXPECT_TRUE(traces.pages.expired()) << "and so do the run's pages";
        EXPECT_NE(traces.printIcon, 0);
        if (printIcon) {
            EXPECT_EQ(traces.printIcon, printIcon) << "every preview shows the one print icon";
        }
        printIcon = traces.printIcon;
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(window_->findChildren<QObject*>().size(), objectsOfTheWindow);
    EXPECT_EQ(qApp->findChildren<QObject*>().size(), objectsOfTheApplication);
}

} // namespace r08::test

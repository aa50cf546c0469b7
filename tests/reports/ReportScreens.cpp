// reports_screens OUTDIR: writes PNG pictures of the search dialogs with
// rows and of a pick list over the report window, drawn offscreen over a
// database of their own on the project's cluster (which must be running),
// then of the report window filled for the demo day and of its preview
// (first page, and the summary's first page), so that a person can look at
// them.
#include "ClientDataSet.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "Error.h"
#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "GridSlotModel.h"
#include "PageModel.h"
#include "PesquisaGlobal7.h"
#include "PreviewForm.h"
#include "PrintDestination.h"
#include "PrintProgressWindow.h"
#include "QtTexts.h"
#include "ReportRun.h"
#include "PesquisaGlobal7Report.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "SelectionGrid.h"
#include "SpeedButton.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "TestDatabase.h"
#include "WindowPicture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace r08;

namespace {

// Two more destinations than the report fixture has, one of them inactive,
// so that the multi-selection dialog shows a red row.
const char* const kMoreDestinations = R"sql(
INSERT INTO zelmo_pec.destino_abate
    (id_destino_abate, sigla, descricao, tipo_destino, prioridade, limite_ph, ativo) VALUES
    (5, 'RUS', 'RUSSIA', 'P', 5, NULL, 0),
    (6, 'ARB', 'ARABIA SAUDITA', 'P', 6, NULL, 1);
)sql";

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "ok" : "FALHOU", qPrintable(path));
    return ok;
}

// Runs `act` once the dialog's modal loop runs; the call that opens the
// dialog follows.
void whenShown(QDialog& dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act = std::move(act)] {
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            std::fprintf(stderr, "aviso: o diálogo não ficou ativo\n");
        act();
        if (dialog.isVisible())
            dialog.reject();
    });
}

bool shootMultiSelection(const QDir& folder)
{
    TF_PesquisaGlobal7Report dialog;
    bool ok = false;
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "select 0 SEL ,d.sigla \"Destino\" ,d.descricao \"Descrição\" ,d.ativo "
        "from zelmo_pec.destino_abate d where d.tipo_destino = 'P' order by prioridade");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    whenShown(dialog, [&] {
        dialog.chkInativos->click();
        dialog.cxGrid1->slotModel()->setTicked(0, true);
        dialog.cxGrid1->slotModel()->setTicked(3, true);
        dialog.cdsMain->setRecNo(1);
        QTest::qWait(50);
        ok = save(test::windowPicture(&dialog), folder, QStringLiteral("search-multi.png"));
    });
    dialog.Open();
    return ok;
}

bool shootSingleSelection(const QDir& folder)
{
    TF_PesquisaGlobal7 dialog;
    bool ok = false;
    whenShown(dialog, [&] {
        Q_EMIT dialog.DBGrid1->horizontalHeader()->sectionClicked(1);
        dialog.Word_Search->setText(QStringLiteral("camara"));
        dialog.Pesquisar1->trigger();
        QTest::qWait(50);
        ok = save(test::windowPicture(&dialog), folder, QStringLiteral("search-single.png"));
    });
    dialog.Open(QStringLiteral("select c.codigo_camara \"Código\", c.descricao \"Descrição\", "
                               "c.numero_camara \"Número\", c.tipo_camara \"Tipo\", c.id_camara \"ROWID\" "
                               "from zelmo_mat.camara c"),
                1, 2, 3, pgWordSearch, QStringLiteral("Código"));
    return ok;
}

// The dialog drawn where it opens over the report window, with a frame.
QImage overWindow(const QImage& window, const QImage& dialog)
{
    const QPoint at(window.width() / 2 - 60, 110);
    QImage picture(QSize(std::max(window.width(), at.x() + dialog.width() + 1),
                         std::max(window.height(), at.y() + dialog.height() + 1)),
                   QImage::Format_ARGB32);
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.drawImage(0, 0, window);
    painter.drawImage(at, dialog);
    painter.setPen(QColor(40, 40, 40));
    painter.drawRect(QRect(at - QPoint(1, 1), dialog.size() + QSize(1, 1)));
    return picture;
}

bool shootPickList(const QDir& folder)
{
    TF_PesquisaGlobal7Report dialog;
    F_PesquisaGlobal7Report = &dialog;
    TF_RMapeamentoCamaraResfriamentoV6 window;
    window.show();
    QApplication::processEvents();
    window.DBLookupComboBoxLinha->pickFromList(0);
    window.cxDateEditDataAbate->setText(QStringLiteral("10/05/2024"));
    window.edtDestinos->setPlainText(QStringLiteral("CHN"));
    window.edtCamara->setPlainText(QStringLiteral("3"));
    QApplication::processEvents();
    // Before the dialog opens: on a real screen it covers part of the window.
    const QImage under = test::windowPicture(&window);
    bool ok = false;
    whenShown(dialog, [&] {
        dialog.cxGrid1->slotModel()->setTicked(0, true);
        QTest::qWait(50);
        ok = save(overWindow(under, test::windowPicture(&dialog)), folder, QStringLiteral("pick-list-over-report.png"));
    });
    window.b_pesquisaDestino->click();
    F_PesquisaGlobal7Report = nullptr;
    return ok;
}

// The demo day (db/demo, 1,200 carcasses on line 1) in a database of its own.
QString loadDemoDay(const QString& database, const QDate& day)
{
    QProcess demo;
    demo.start(QStringLiteral(R08_SOURCE_DIR "/db/demo"),
               {QStringLiteral("--database"), database, QStringLiteral("--carcasses"), QStringLiteral("1200"),
                QStringLiteral("--date"), day.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("--replace")});
    if (!demo.waitForFinished(300000) || demo.exitCode() != 0)
        throw Error(QStringLiteral("db/demo falhou: %1").arg(QString::fromUtf8(demo.readAllStandardError())));
    return test::TestDatabase::cluster({QStringLiteral("uri"), database}).trimmed();
}

bool waitForPreview()
{
    QElapsedTimer waited;
    waited.start();
    while (!(CF_Preview7 && CF_Preview7->Executed) && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return CF_Preview7 && CF_Preview7->Executed;
}

// The print's progress window over the report window, a few pages into
// the day; the print goes on to a PDF that is thrown away.
bool shootPrintProgress(const QDir& folder, TF_RMapeamentoCamaraResfriamentoV6& window)
{
    QTemporaryDir out;
    window.ppRel->setPrintDestination(PrintDestination::pdfFile(out.filePath(QStringLiteral("r08.pdf"))));
    // Before the progress window opens: a picture of the window would take
    // it in.
    const QImage under = test::windowPicture(&window);
    bool ok = false;
    QObject watch;
    QObject::connect(window.ppRel, &TppReport::runStarted, &watch, [&](ReportRun* run) {
        QObject::connect(run, &ReportRun::pageFilled, &watch, [&, run] {
            auto* progress = qobject_cast<PrintProgressWindow*>(QApplication::activeModalWidget());
            if (run->pages()->pageCount() != 3 || !progress)
                return;
            QApplication::processEvents();
            ok = save(overWindow(under, test::windowPicture(progress)), folder,
                      QStringLiteral("print-progress.png"));
        });
    });
    window.B_Imprime->click();
    return ok;
}

// The window as a user leaves it before clicking "Visualiza", then the
// preview at its first page and at the summary's first page.
bool shootDemoDay(const QDir& folder, TGlobal_Library& library)
{
    const QDate day(2024, 5, 10);
    library.DBXConnection->close();
    library.DBXConnection->params().setValue(QStringLiteral("Database"),
                                             loadDemoDay(QStringLiteral("r08_screens_demo"), day));
    library.DBXConnection->open();
    TF_RMapeamentoCamaraResfriamentoV6 window;
    window.show();
    QApplication::processEvents();
    window.DBLookupComboBoxLinha->pickFromList(0);
    QApplication::processEvents();
    window.cxDateEditDataAbate->setDate(day);
    window.edtDestinos->setPlainText(QStringLiteral("UE\nCHN"));
    window.edtCamara->setFocus();
    window.edtDestinos->setFocus();
    QTest::qWait(50);
    bool ok = save(test::windowPicture(&window), folder, QStringLiteral("report-window.png"));
    window.edtDestinos->clear();
    window.chkExibirAssinatura->setChecked(true);
    QTimer::singleShot(0, &window, [&] {
        if (!waitForPreview()) {
            ok = false;
            return;
        }
        TCF_Preview7& preview = *CF_Preview7;
        preview.resize(1100, 800);
        QTest::qWait(100);
        ok = save(test::windowPicture(&preview), folder, QStringLiteral("report-preview.png")) && ok;
        const auto pages = preview.ppViewer1->pages();
        int summary = pages->pageCount();
        for (const Page& page : pages->pages()) {
            if (findText(page, QStringLiteral("ppDBText32"))) {
                summary = page.number;
                break;
            }
        }
        preview.ppViewer1->gotoPage(summary);
        QTest::qWait(100);
        ok = save(test::windowPicture(&preview), folder, QStringLiteral("report-preview-summary.png")) && ok;
        preview.close();
    });
    window.B_Visualiza->click();
    return shootPrintProgress(folder, window) && ok;
}

// Qt's print dialog as "Imprime" opens it over the report window, with the
// queue `printer` of the print service chosen; cancelled, so nothing prints.
bool shootPrintDialog(const QDir& folder, const QString& printer)
{
    TF_RMapeamentoCamaraResfriamentoV6 window;
    window.show();
    QApplication::processEvents();
    window.DBLookupComboBoxLinha->pickFromList(0);
    window.cxDateEditDataAbate->setText(QStringLiteral("10/05/2024"));
    bool ok = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        // The dialog's form names its list of printers "printers".
        if (auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            list->setCurrentIndex(list->findText(printer));
        QTest::qWait(100);
        ok = save(test::windowPicture(dialog), folder, QStringLiteral("print-dialog.png"));
        dialog->reject();
    });
    poll.start(50);
    window.B_Imprime->click();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: reports_screens PASTA\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    translateQtTexts(app);  // as the module does for an application of its own
    QCursor::setPos(5000, 5000);  // no button drawn as under the mouse
    FormatSettings::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "não foi possível criar a pasta %s\n", argv[1]);
        return 1;
    }
    try {
        test::TestDatabase database(QStringLiteral("screens"));
        QFile fixture(QStringLiteral(R08_SOURCE_DIR "/tests/reports/report_fixture.sql"));
        if (!fixture.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Fixture ilegível: %1").arg(fixture.fileName()));
        database.execAsAdmin(QString::fromUtf8(fixture.readAll()) + QString::fromUtf8(kMoreDestinations));
        QString user = test::TestDatabase::loginUser().toUpper();
        user.replace(u'\'', QStringLiteral("''"));
        database.execAsAdmin(QStringLiteral("INSERT INTO zelmo.usuario_empresa VALUES ('%1', 1);").arg(user));

        TGlobal_Library library;
        Global_Library = &library;
        database.configure(*library.DBXConnection);
        library.DBXConnection->params().setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        library.DBXConnection->open();
        bool ok = shootMultiSelection(folder) & shootSingleSelection(folder) & shootPickList(folder);
        ok = shootDemoDay(folder, library) && ok;
        // The print dialog lists the queues of the print service CUPS_SERVER
        // names; R08_SCREENS_PRINTER is the one shown chosen.
        if (const QString printer = qEnvironmentVariable("R08_SCREENS_PRINTER"); !printer.isEmpty())
            ok = shootPrintDialog(folder, printer) && ok;
        Global_Library = nullptr;
        return ok ? 0 : 1;
    } catch (const Error& e) {
        std::fprintf(stderr, "reports_screens: %s\n", qPrintable(e.message()));
        return 1;
    }
}

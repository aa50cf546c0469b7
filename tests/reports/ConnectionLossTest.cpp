// The server drops the window's session in the middle of a run: the run
// fails with one clear message, the window stays usable, and the next run
// reconnects, redoes the session set-up, restages and prints the same
// report as a run that was never interrupted.
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "PreviewForm.h"
#include "PrintDestination.h"
#include "ReportDataSets.h"
#include "ReportLayout.h"
#include "SpeedButton.h"
#include "TestDatabase.h"
#include "TppBand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace r08::test {

namespace {

const QString kLost = QStringLiteral("A conexão com o banco de dados foi perdida");

// The session of the login user on the fixture's database, ended from the
// superuser's session.
QString terminateLoginSessions()
{
    return QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE datname = current_database() AND usename = '%1' AND pid <> pg_backend_pid()")
        .arg(TestDatabase::loginUser());
}

// Holds a table locked from another session and ends whichever session of
// the login user comes to wait for it: the statement that reads the table
// is cut off in the middle.
class KillerBehindALock {
public:
    explicit KillerBehindALock(const QString& table)
    {
        const QString script = QStringLiteral(
            "BEGIN;\n"
            "LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE;\n"
            "DO $$ BEGIN\n"
            "  FOR i IN 1..400 LOOP\n"
            "    PERFORM pg_stat_clear_snapshot();\n"
            "    PERFORM pg_terminate_backend(pid) FROM pg_stat_activity\n"
            "      WHERE datname = current_database() AND usename = '%2' AND wait_event_type = 'Lock';\n"
            "    EXIT WHEN FOUND;\n"
            "    PERFORM pg_sleep(0.05);\n"
            "  END LOOP;\n"
            "END $$;\n"
            "COMMIT;\n")
                                   .arg(table, TestDatabase::loginUser());
        process_.start(QStringLiteral(R08_SOURCE_DIR "/db/cluster"),
                       {QStringLiteral("psql"), QStringLiteral("-d"), fixtureDatabase().name(), QStringLiteral("-f"),
                        QStringLiteral("-")});
        process_.waitForStarted();
        process_.write(script.toUtf8());
        process_.waitForBytesWritten();
        process_.closeWriteChannel();
        // The lock must be in place before the run starts.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            const QStringList held = fixtureDatabase().queryAsAdmin(
                QStringLiteral("SELECT 1 FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                               "WHERE c.oid = '%1'::regclass AND l.mode = 'AccessExclusiveLock' AND l.granted")
                    .arg(table));
            if (!held.isEmpty())
                return;
            QThread::msleep(50);
        }
        ADD_FAILURE() << "the lock on " << table.toStdString() << " was never taken";
    }
    ~KillerBehindALock() { process_.waitForFinished(30000); }

private:
    QProcess process_;
};

} // namespace

class ConnectionLossTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        const auto pages = printReport({});
        ASSERT_NE(pages, nullptr);
        reference_ = fingerprint(*pages);
    }

    // The interrupted run fails with the clear message and prints nothing;
    // the next one prints what an uninterrupted run prints.
    void expectLossThenRecovery(const char* point)
    {
        EXPECT_EQ(print(), nullptr) << point;
        ASSERT_EQ(messages_.size(), 1) << point;
        EXPECT_TRUE(messages_.first().startsWith(kLost)) << point << ": " << messages_.first().toStdString();
        messages_.clear();
        const auto pages = print();
        EXPECT_TRUE(messages_.isEmpty()) << point << ": " << messages_.join(u'\n').toStdString();
        ASSERT_NE(pages, nullptr) << point;
        EXPECT_EQ(fingerprint(*pages), reference_) << point;
    }

    QStringList reference_;
};

TEST_F(ConnectionLossTest, whileStaging)
{
    {
        KillerBehindALock killer(QStringLiteral("zelmo.clausula_in_dados"));
        EXPECT_EQ(print(), nullptr);
    }
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.first().startsWith(kLost)) << messages_.first().toStdString();
    messages_.clear();
    const auto pages = print();
    ASSERT_NE(pages, nullptr) << messages_.join(u'\n').toStdString();
    EXPECT_EQ(fingerprint(*pages), reference_);
}

TEST_F(ConnectionLossTest, whileOpeningTheMainDataset)
{
    QObject::connect(window_->DataSets->cds_Relatorio, &TDataSet::afterClose, window_.get(),
                     [] { fixtureDatabase().execAsAdmin(terminateLoginSessions()); }, Qt::SingleShotConnection);
    expectLossThenRecovery("main dataset");
}

TEST_F(ConnectionLossTest, whileLoadingAChamber)
{
    QObject::connect(window_.get(), &TF_RMapeamentoCamaraResfriamentoV6::chamberLoading, window_.get(),
                     [] { fixtureDatabase().execAsAdmin(terminateLoginSessions()); }, Qt::SingleShotConnection);
    expectLossThenRecovery("chamber");
}

// The chambers after the first take their rows from queries the run sent
// for all of them at once, still in flight when the session goes.
TEST_F(ConnectionLossTest, whileTheOtherChambersRowsCome)
{
    int loads = 0;
    QObject::connect(window_.get(), &TF_RMapeamentoCamaraResfriamentoV6::chamberLoading, window_.get(), [&loads] {
        if (++loads == 2)
            fixtureDatabase().execAsAdmin(terminateLoginSessions());
    });
    expectLossThenRecovery("other chambers");
}

namespace {

// The session is dropped once, just before the band's own handler runs.
void dropSessionBefore(TppSummaryBand* band)
{
    const TNotifyEvent handler = band->beforePrint();
    auto once = std::make_shared<bool>(true);
    band->setBeforePrint([handler, once](QObject* sender) {
        if (*once) {
            *once = false;
            fixtureDatabase().execAsAdmin(terminateLoginSessions());
        }
        handler(sender);
    });
}

} // namespace

// The summary opens when the report reaches it, after the chambers.
TEST_F(ConnectionLossTest, whileOpeningTheSummary)
{
    dropSessionBefore(window_->Layout->ppSummaryBand4);
    expectLossThenRecovery("summary");
}

TEST_F(ConnectionLossTest, whileStagingTheLegends)
{
    dropSessionBefore(window_->Layout->ppSummaryBand5);
    expectLossThenRecovery("legends");
}

// The session goes while the preview shows the report. A print from the
// preview generates the report again from what the session held (the
// filters staged for it), which went with it: a new session, reconnected
// there or meanwhile by another window's work, would print another report.
// The user is told, each time, to generate it again from the window;
// nothing is printed, the preview stays, and the window's next run
// reconnects and prints the report whole.
TEST_F(ConnectionLossTest, printingFromThePreviewAfterwards)
{
    const QString generateAgain = QStringLiteral("feche a visualização e gere o relatório de novo");
    for (const bool reconnectedMeanwhile : {false, true}) {
        SCOPED_TRACE(reconnectedMeanwhile ? "reconnected by another window meanwhile" : "lost");
        messages_.clear();
        QFile::remove(pdfPath());
        window_->ppRel->setPrintDestination(PrintDestination::pdfFile(pdfPath()));
        QStringList shownOverThePreview;
        bool previewStayed = false;
        QTimer::singleShot(0, window_.get(), [&] {
            if (!QTest::qWaitFor([] { return CF_Preview7 && CF_Preview7->Executed; }, 30000)) {
                ADD_FAILURE() << "the preview did not show the report";
                return;
            }
            TCF_Preview7& preview = *CF_Preview7;
            fixtureDatabase().execAsAdmin(terminateLoginSessions());
            if (reconnectedMeanwhile && !library_.DBXConnection->reconnectIfLost())
                ADD_FAILURE() << "the lost session was not reconnected";
            for (int attempt = 0; attempt < 2; ++attempt)
                QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
            shownOverThePreview = messages_;
            previewStayed = preview.isVisible();
            preview.close();
        });
        window_->B_Visualiza->click();
        ASSERT_EQ(shownOverThePreview.size(), 2) << shownOverThePreview.join(u'\n').toStdString();
        for (const QString& message : shownOverThePreview)
            EXPECT_TRUE(message.contains(generateAgain)) << message.toStdString();
        EXPECT_TRUE(previewStayed);
        EXPECT_FALSE(QFile::exists(pdfPath())) << "nothing printed";

        messages_.clear();
        const auto pages = print();
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(fingerprint(*pages), reference_);
    }
}

} // namespace r08::test

// No password anywhere: the host program, the report runner, r08-sql and the
// module's session set-up run with the scenario's distinctive passwords (and
// with wrong ones), while the superuser watches every statement text in
// pg_stat_activity; then everything they produced is searched for any of
// the passwords: standard output and error, error messages, the daily logs,
// the server log, the statement texts seen, the PDF, JSON, CSV and archive
// outputs, and every file under /tmp written meanwhile.
#include "Error.h"
#include "GlobalLibrary.h"
#include "ProgramRun.h"
#include "Query.h"
#include "SecurityScenario.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace r08::test::security {

namespace {

// Every statement text the server shows in pg_stat_activity, for the whole
// cluster, polled by the superuser from a thread of its own until stopped.
class ActivityWatcher {
public:
    // Starts polling as soon as the watcher is built. The lambda captures `this` and `database` by
    // reference, so the TestDatabase must outlive the watcher. Because `thread_` is declared after
    // `stopping_`, `texts_` and `error_`, those members are already constructed when the thread
    // starts.
    explicit ActivityWatcher(TestDatabase& database)
        : thread_([this, &database] { watch(database); })
    {
    }
    // Joins the thread even when a test leaves early, because destroying a joinable std::thread
    // calls std::terminate.
    ~ActivityWatcher() { stop(); }

    void stop()
    {
        // The loop checks this flag only between polls, so stopping waits for the current query
        // and its rows to finish.
        stopping_ = true;
        // Makes a second call harmless: the test calls stop() itself, and the destructor calls it
        // again.
        if (thread_.joinable())
            thread_.join();
    }
    // Valid once stopped.
    const QSet<QString>& texts() const { return texts_; }
    // Empty unless the watcher failed; like texts(), only meaningful after stop() has joined the
    // thread.
    const QString& error() const { return error_; }

private:
    // Runs on the watcher's thread over a named admin connection of its own, polling back to back
    // until stopped. The connection handles live inside the try block, so they are destroyed
    // before the named connection is closed.
    void watch(TestDatabase& database)
    {
        try {
            QSqlDatabase db = database.openAsAdmin(QStringLiteral("security-activity"));
            QSqlQuery activity(db);
            while (!stopping_) {
                // Excludes the watcher's own backend, so its own query text is not recorded on
                // every poll.
                if (!activity.exec(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid <> pg_backend_pid()")))
                    throw Error(activity.lastError().text());
                // Storing texts in a set collapses the same statement seen on many polls into one
                // entry.
                while (activity.next())
                    texts_.insert(activity.value(0).toString());
            }
        } catch (const Error& e) {
            // A failure is kept rather than rethrown, because an exception escaping a thread's
            // function ends the process; the test asserts that this stays empty.
            error_ = e.message();
        }
        TestDatabase::closeConnection(QStringLiteral("security-activity"));
    }

    // Atomic because the test thread writes it while the watcher thread reads it.
    std::atomic<bool> stopping_{false};
    // Written only by the watcher thread; reading it is race-free only after stop() has joined
    // that thread.
    QSet<QString> texts_;
    QString error_;
    std::thread thread_;
};

// What was produced, each piece under the name of where it came from.
class Produced {
public:
    void add(const QString& where, const QByteArray& bytes) { pieces_.append({where, bytes}); }
    void add(const QString& where, const QString& text) { add(where, text.toUtf8()); }
    void add(const QString& where, const ProgramRun& run)
    {
        // Standard output and error become two pieces, each labelled, so a leak report says which
        // stream held the secret.
        add(where + QStringLiteral(" (saída)"), run.out);
        add(where + QStringLiteral(" (erros)"), run.err);
    }
    void addFile(const QString& path)
    {
        QFile file(path);
        // Files of 64 MiB (67,108,864 bytes) or more, and unreadable files, are skipped without
        // notice.
        if (file.size() < 64 * 1024 * 1024 && file.open(QIODevice::ReadOnly))
            add(path, file.readAll());
    }
    // Every regular file under `folder` (not following links), except
    // `excluded`, written at or after `since` when given.
    void addFolder(const QString& folder, const QStringList& excluded, const QDateTime& since = {})
    {
        // Hidden files and subfolders are included, but links are not followed, so the scan stays
        // inside `folder`.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // `excluded` holds the settings files, which carry the login password by design;
            // `since` restricts a shared folder such as /tmp to files written during the test.
            if (excluded.contains(path) || (since.isValid() && info.lastModified() < since))
                continue;
            addFile(path);
            // Counts every file that passed the filters, including ones addFile skipped for size
            // or because they could not be opened.
            ++files_;
        }
    }

    // Where any of the secrets shows, as "where: which".
    QStringList leaks(const QStringList& secrets) const
    {
        QStringList found;
        // Matches each secret as UTF-8 bytes anywhere in each piece and gives one entry per piece
        // and secret; a password found in both a log and stdout yields two entries.
        for (const auto& [where, bytes] : pieces_)
            for (const QString& secret : secrets)
                if (bytes.contains(secret.toUtf8()))
                    found << where + QStringLiteral(": ") + secret;
        return found;
    }
    int files() const { return files_; }

private:
    QList<std::pair<QString, QByteArray>> pieces_;
    int files_ = 0;
};

// The server log sits in the cluster's data folder, whose path the cluster helper reports.
QString serverLog() { return TestDatabase::cluster({QStringLiteral("dir")}) + QStringLiteral("/server.log"); }

// The module's set-up in this process; the error's message, or nothing.
QString setUpInProcess(const QString& defaultCompany, const QString& loginPassword, const QString& logFolder)
{
    TGlobal_Library library;
    // Sends the daily log into the given folder, which the test later checks and scans.
    library.hostFolder = [logFolder] { return logFolder; };
    Scenario::get().configure(*library.DBXConnection);
    // Set after configure(), so this password replaces the scenario's correct login password.
    library.DBXConnection->params().setValue(QStringLiteral("Password"), loginPassword);
    library.DBXConnection->params().setValue(QStringLiteral("DEFAULT COMPANY"), defaultCompany);
    try {
        library.DBXConnection->open();
        // These lines give the daily log real content, so the scan covers what SaveLog writes.
        library.SaveLog(QStringLiteral("INICIO da sessão de teste"), QStringLiteral("Seguranca"));
        TFDQuery query(nullptr, library.DBXConnection);
        query.sql().setText(QStringLiteral("SELECT current_user FROM DUAL"));
        query.open();
        library.SaveLog(QStringLiteral("papel: ") + query.field(0).asString(), QStringLiteral("Seguranca"));
        library.SaveLog(QStringLiteral("FIM da sessão de teste"), QStringLiteral("Seguranca"));
        return {};
    } catch (const Error& e) {
        // A refusal is returned rather than thrown, so the test can both check its text and scan
        // it for passwords.
        return e.message();
    }
}

} // namespace

TEST(Secrets, NoPasswordInAnythingTheProgramsAndTheSetUpProduce)
{
    Scenario& scenario = Scenario::get();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString settings =
        scenario.writeSettings(work.path(), "settings.txt", scenario.settingsText("1", scenario.loginPassword()));
    const QString wrongLogin = scenario.writeSettings(
        work.path(), "settings-wrong.txt", scenario.settingsText("1", scenario.wrongLoginPassword()));
    const QProcessEnvironment wrongRole = scenario.environmentWithRolePassword(scenario.wrongRolePassword());
    // Backdated two seconds so that files written as the test begins still pass the /tmp time
    // filter, even with coarse file times.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-2);

    Produced produced;
    // Started before any program runs, so every statement of every run can be seen.
    ActivityWatcher watcher(scenario.database());

    const QString host = builtProgram("r08-host");
    const QStringList hostArguments{"--settings", settings, "--company", "1", "--close-after", "300"};
    ProgramRun run = runProgram(host, hostArguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    produced.add("r08-host", run);
    // A wrong login password must fail with status 1.
    run = runProgram(host, {"--settings", wrongLogin, "--close-after", "300"});
    EXPECT_EQ(run.status, 1);
    produced.add("r08-host, senha de login errada", run);
    // Correct login but wrong role password: the refusal must name the role.
    run = runProgram(host, hostArguments, wrongRole);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("ZELMO_USER")) << run.err.toStdString();
    produced.add("r08-host, senha do papel errada", run);

    const QString report = builtProgram("r08-report");
    const QStringList reportArguments{"--settings", settings,        "--line", "1",
                                      "--date",     "10/05/2024",    "--pdf",  work.filePath("r08.pdf"),
                                      "--json",     work.filePath("r08.json"), "--data", work.filePath("dados"),
                                      "--archive",  work.filePath("r08.r08a")};
    run = runProgram(report, reportArguments, {}, 120000);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    produced.add("r08-report", run);
    run = runProgram(report, reportArguments, wrongRole, {}, 120000);
    EXPECT_EQ(run.status, 1);
    produced.add("r08-report, senha do papel errada", run);

    const QString sql = builtProgram("r08-sql");
    run = runProgram(sql, {"query", "--settings", settings}, "SELECT USER U, current_user R FROM DUAL");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // USER is the upper-cased login user, while current_user is zelmo_user, which shows the role
    // was switched to.
    EXPECT_EQ(run.out, QStringLiteral("U,R\n%1,zelmo_user\n").arg(scenario.loginUser().toUpper()));
    produced.add("r08-sql query", run);
    run = runProgram(sql, {"query", "--settings", settings}, wrongRole, "SELECT 1 A FROM DUAL");
    EXPECT_EQ(run.status, 1);
    produced.add("r08-sql query, senha do papel errada", run);
    // The translate command gets the role password inside a statement on its input; scanning its
    // output checks that it does not echo the password.
    run = runProgram(sql, {"translate"},
                     QStringLiteral("SET ROLE ZELMO_USER IDENTIFIED BY \"%1\"").arg(scenario.rolePassword()).toUtf8());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    produced.add("r08-sql translate", run);

    const QString logFolder = work.filePath("host");
    EXPECT_EQ(setUpInProcess("1", scenario.loginPassword(), logFolder), QString());
    produced.add("set-up, senha de login errada", setUpInProcess("1", scenario.wrongLoginPassword(), logFolder));
    {
        // The in-process set-up reads the role password from this process's environment. It is
        // swapped for the wrong one only for this call, then restored before anything else runs.
        qputenv("ZELMO_ROLE_PASSWORD", scenario.wrongRolePassword().toUtf8());
        const QString refused = setUpInProcess("1", scenario.loginPassword(), logFolder);
        qputenv("ZELMO_ROLE_PASSWORD", scenario.rolePassword().toUtf8());
        EXPECT_TRUE(refused.contains("ZELMO_USER")) << refused.toStdString();
        produced.add("set-up, senha do papel errada", refused);
    }

    // Must come before texts() is read.
    watcher.stop();
    ASSERT_TRUE(watcher.error().isEmpty()) << watcher.error().toStdString();
    int roleChecks = 0;
    for (const QString& text : watcher.texts()) {
        produced.add("pg_stat_activity", text);
        // At least one seen statement must call the role check, which shows the watcher caught the
        // statements that carry role passwords.
        roleChecks += text.contains("zelmo.habilita_papel") ? 1 : 0;
    }
    EXPECT_GT(roleChecks, 0) << "the watcher saw no role check";

    produced.addFile(serverLog());
    // The PDF is searched twice: as text extracted by pdftotext here, and as raw bytes in the
    // folder scan below.
    const QString pdf = runProgram("pdftotext", {work.filePath("r08.pdf"), "-"}).out;
    EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento")) << "the report was written";
    produced.add("r08.pdf (texto)", pdf);
    // Skips the two settings files, which hold a password on purpose.
    produced.addFolder(work.path(), {settings, wrongLogin});
    EXPECT_TRUE(QFile::exists(logFolder + "/LogPDV")) << "the daily log was written";
    // The daily log folder next to the host program.
    produced.addFolder(QFileInfo(host).absolutePath() + "/LogPDV", {});
    produced.addFolder("/tmp", {settings, wrongLogin}, started);
    // More than five files shows that the scans actually reached the outputs.
    EXPECT_GT(produced.files(), 5);

    // Includes the wrong passwords, which must not appear either.
    const QStringList leaks = produced.leaks(scenario.passwords());
    EXPECT_TRUE(leaks.isEmpty()) << leaks.join('\n').toStdString();
    EXPECT_EQ(scenario.canary(), Scenario::intactCanary());
}

} // namespace r08::test::security

// db/cluster, the script that runs the private PostgreSQL cluster (often as
// root): it uses no folder another local user could have prepared, puts no
// password on a command line, and keeps its log and digests private.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace r08::test {

namespace {

const QString kScript = QStringLiteral(R08_SOURCE_DIR "/db/cluster");
constexpr uid_t kNobody = 65534;

ProgramRun cluster(const QString& folder, const QStringList& arguments, const QStringList& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("R08_PG_DIR", folder);
    for (const QString& assignment : extra)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    return runProgram(kScript, arguments, environment, {}, 300000);
}

int mode(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Every command line of every process, read from /proc until stopped.
class CommandLineWatcher {
public:
    CommandLineWatcher() : thread_([this] { watch(); }) {}
    ~CommandLineWatcher() { stop(); }
    void stop()
    {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    const QList<QByteArray>& seen() const { return seen_; }

private:
    void watch()
    {
        while (!stopping_) {
            for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (!pid.front().isDigit())
                    continue;
                QFile file("/proc/" + pid + "/cmdline");
                if (file.open(QIODevice::ReadOnly)) {
                    const QByteArray line = file.readAll();
                    if (line.contains("psql") && !seen_.contains(line))
                        seen_.append(line);
                }
            }
        }
    }

    std::atomic<bool> stopping_{false};
    QList<QByteArray> seen_;
    std::thread thread_;
};

// A folder of the server's programs where psql writes down each command line
// it is given before it runs: unlike a watcher of /proc, it sees every psql
// however short-lived and however loaded the machine.
class RecordingPrograms {
public:
    explicit RecordingPrograms(const QString& folder) : folder_(folder), log_(folder + ".log")
    {
        const QString real = QProcessEnvironment::systemEnvironment().value(
            "R08_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
        QDir().mkpath(folder_);
        chmod(QFile::encodeName(folder_).constData(), 0755);
        for (const QString& name : QDir(real).entryList(QDir::Files))
            if (name != "psql")
                QFile::link(real + '/' + name, folder_ + '/' + name);
        QFile(log_).open(QIODevice::WriteOnly);
        chmod(QFile::encodeName(log_).constData(), 0666);  // psql may run as the server's user
        QFile wrapper(folder_ + "/psql");
        wrapper.open(QIODevice::WriteOnly);
        wrapper.write(("#!/bin/sh\nprintf '%s ' \"$@\" >> '" + log_ + "'\necho >> '" + log_ + "'\nexec '" +
                       real + "/psql' \"$@\"\n")
                          .toUtf8());
        wrapper.close();
        chmod(QFile::encodeName(folder_ + "/psql").constData(), 0755);
    }
    QString folder() const { return folder_; }
    QList<QByteArray> commandLines() const
    {
        QFile file(log_);
        file.open(QIODevice::ReadOnly);
        return file.readAll().split('\n');
    }

private:
    QString folder_;
    QString log_;
};

} // namespace

// A folder made first by someone else is never used: not sourced from, not
// written into, no owner changed in it.
TEST(ClusterScript, RefusesAFolderItDoesNotOwnOrThatOthersCanChange)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString marker = parent.filePath("executado");
    struct Case {
        const char* what;
        std::function<QString()> prepare;  // the cluster folder to try
        const char* message;
        bool needsRoot;
    };
    const Case cases[] = {
        {"another user's folder with a planted secrets file",
         [&] {
             const QString folder = parent.filePath("alheia");
             QDir().mkpath(folder);
             QFile planted(folder + "/secrets.env");
             planted.open(QIODevice::WriteOnly);
             planted.write(QStringLiteral("R08_PG_LOGIN_USER=$(touch %1)\n").arg(marker).toUtf8());
             planted.close();
             [[maybe_unused]] const int a = chown(QFile::encodeName(folder).constData(), kNobody, kNobody);
             return folder;
         },
         "belongs to another user", true},
        {"a symbolic link to a folder",
         [&] {
             QDir().mkpath(parent.filePath("real"));
             QFile::link(parent.filePath("real"), parent.filePath("link"));
             return parent.filePath("link");
         },
         "symbolic link", false},
        {"an own folder anybody may write",
         [&] {
             const QString folder = parent.filePath("aberta");
             QDir().mkpath(folder);
             chmod(QFile::encodeName(folder).constData(), 0777);
             return folder;
         },
         "can be written by other users", false},
        {"a file instead of a folder",
         [&] {
             QFile file(parent.filePath("arquivo"));
             file.open(QIODevice::WriteOnly);
             return file.fileName();
         },
         "is not a folder", false},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0)
            continue;
        const QString folder = c.prepare();
        for (const char* command : {"start", "createdb", "secrets"}) {
            const ProgramRun run = cluster(folder, {command, "t_recusado"});
            EXPECT_EQ(run.status, 1) << c.what << ", " << command;
            EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(folder + "/data")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(marker)) << c.what << ": the planted file ran";
    }

    // A parent folder anybody may write, without the sticky bit: the folder
    // could be swapped under the script.
    const QString open = parent.filePath("publica");
    QDir().mkpath(open);
    chmod(QFile::encodeName(open).constData(), 0777);
    const ProgramRun run = cluster(open + "/cluster", {"start"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("not sticky")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(open + "/cluster"));
}

// A new cluster, made with distinctive passwords while every command line is
// watched: no password on any, private files (the settings file it writes
// too), and the server's logging at its defaults.
TEST(ClusterScript, AFreshClusterKeepsItsSecretsPrivate)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    chmod(QFile::encodeName(parent.path()).constData(), 0711);  // the server's user passes through
    const QString folder = parent.filePath("cluster");
    const QString tag = QString::number(getpid());
    const QStringList passwords{"Login" + tag + "Ss1", "PAPEL" + tag + "SS2", "pdv" + tag + "ss3"};
    const QStringList secrets{"R08_PG_LOGIN_PASSWORD=" + passwords[0], "ZELMO_ROLE_PASSWORD=" + passwords[1],
                              "ZELMO_PDV_PASSWORD=" + passwords[2]};

    const RecordingPrograms programs(parent.filePath("bin"));
    QStringList environment = secrets;
    environment << "R08_PG_BIN=" + programs.folder();
    CommandLineWatcher watcher;
    ProgramRun run = cluster(folder, {"start"}, environment);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList recorded = {"R08_PG_BIN=" + programs.folder()};
    run = cluster(folder, {"createdb", "t_script"}, recorded);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The settings file replaces what lies at its path: a link is not
    // followed to where it points.
    const QString settings = parent.filePath("r08.settings");
    const QString planted = parent.filePath("planted");
    QFile(planted).open(QIODevice::WriteOnly);
    QFile::link(planted, settings);
    run = cluster(folder, {"settings", "t_script", settings}, recorded);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    watcher.stop();

    EXPECT_EQ(QFileInfo(planted).size(), 0);
    EXPECT_FALSE(QFileInfo(settings).isSymLink());
    EXPECT_EQ(mode(settings), 0600);
    QFile written(settings);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ("SERVER NAME=" + cluster(folder, {"uri", "t_script"}).out.trimmed() +
                                  "\r\nUSER NAME=operador\r\nPASSWORD=" + passwords[0] + "\r\nDEFAULT COMPANY=1\r\n")
                                     .toUtf8());

    // The psql that sets the login password ran, and no psql was handed a
    // password, neither as psql recorded it nor as any process list showed it.
    const QList<QByteArray> psqlLines = programs.commandLines();
    EXPECT_TRUE(std::any_of(psqlLines.begin(), psqlLines.end(),
                            [](const QByteArray& line) { return line.contains("roles.sql"); }));
    for (const QList<QByteArray>& lines : {psqlLines, watcher.seen()})
        for (const QByteArray& line : lines)
            for (const QString& password : passwords)
                EXPECT_FALSE(line.contains(password.toUtf8())) << QByteArray(line).replace('\0', ' ').toStdString();

    EXPECT_EQ(mode(folder), 0711);
    EXPECT_EQ(mode(folder + "/secrets.env"), 0600);
    EXPECT_EQ(mode(folder + "/server.log"), 0600);
    EXPECT_EQ(mode(folder + "/sock"), 0700);
    EXPECT_EQ(mode(folder + "/data"), 0700);
    EXPECT_EQ(mode(folder + "/template.sum"), 0600);
    EXPECT_EQ(cluster(folder, {"psql", "-d", "postgres", "-At", "-c",
                               "SELECT count(*) FROM pg_database WHERE datname = 'r08_template' "
                               "AND shobj_description(oid, 'pg_database') IS NULL"})
                  .out.trimmed(),
              "1")
        << "no digest of the secrets where every user reads it";
    EXPECT_EQ(cluster(folder, {"psql", "-d", "postgres", "-At", "-c", "SHOW log_min_error_statement"}).out.trimmed(),
              "error");

    // A cluster made before: a log others could read, failed statements
    // hidden from the log. Starting it again puts both right.
    ASSERT_EQ(cluster(folder, {"stop"}).status, 0);
    QFile conf(folder + "/data/postgresql.conf");
    ASSERT_TRUE(conf.open(QIODevice::Append));
    conf.write("# A failing statement is never written to the log with its text: the role\n"
               "# check receives a password as a parameter.\nlog_min_error_statement = panic\n");
    conf.close();
    chmod(QFile::encodeName(folder + "/server.log").constData(), 0644);
    ASSERT_EQ(cluster(folder, {"start"}).status, 0);
    EXPECT_EQ(mode(folder + "/server.log"), 0600);
    EXPECT_EQ(cluster(folder, {"psql", "-d", "postgres", "-At", "-c", "SHOW log_min_error_statement"}).out.trimmed(),
              "error");

    QFile log(folder + "/server.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    for (const QString& password : passwords)
        EXPECT_FALSE(logged.contains(password.toUtf8()));

    EXPECT_EQ(cluster(folder, {"destroy"}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(ClusterScript, PasswordsChosenThroughTheEnvironmentMustBePlain)
{
    QTemporaryDir parent;
    chmod(QFile::encodeName(parent.path()).constData(), 0711);
    const QString folder = parent.filePath("cluster");
    const ProgramRun run = cluster(folder, {"start"}, {"ZELMO_ROLE_PASSWORD=a$(touch x)"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("ZELMO_ROLE_PASSWORD may hold only")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + "/secrets.env"));
    cluster(folder, {"destroy"});
}

} // namespace r08::test

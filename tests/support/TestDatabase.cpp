/*
 * Gives each test a database of its own on the project's cluster, driven through the db/cluster
 * script. The constructor loads the cluster's secrets into the environment, builds a unique name
 * and creates the database, and the destructor drops it. The other members configure module
 * connections or settings text, open Qt connections as superuser or login user, and run SQL
 * through psql.
 */
#include "TestDatabase.h"

#include "Connection.h"
#include "Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace r08::test {

namespace {

QString clusterScript()
{
    // The R08_SOURCE_DIR environment variable overrides the path compiled in.
    const QByteArray dir = qgetenv("R08_SOURCE_DIR");
    return (dir.isEmpty() ? QStringLiteral(R08_SOURCE_DIR) : QString::fromLocal8Bit(dir))
        + QStringLiteral("/db/cluster");
}

} // namespace

QString TestDatabase::cluster(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(clusterScript(), arguments);
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    // Waits up to five minutes; a timeout or nonzero exit throws Error with the script's standard
    // error.
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        throw Error(QStringLiteral("db/cluster %1 falhou: %2")
                        .arg(arguments.join(u' '),
                             QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void TestDatabase::loadSecrets()
{
    // The flag is set only after the file is read, so a failed load is retried on the next call.
    static bool loaded = false;
    if (loaded)
        return;
    QFile file(cluster({QStringLiteral("secrets")}));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Arquivo de senhas do cluster ilegível: %1").arg(file.fileName()));
    for (const QByteArray& line : file.readAll().split('\n')) {
        // eq > 0 skips lines with no '=' or an empty name; everything after the first '=' is the
        // value, so values may contain '='.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
    }
    loaded = true;
}

QString TestDatabase::loginUser() { loadSecrets(); return qEnvironmentVariable("R08_PG_LOGIN_USER"); }

QString TestDatabase::loginPassword()
{
    loadSecrets();
    return qEnvironmentVariable("R08_PG_LOGIN_PASSWORD");
}

TestDatabase::TestDatabase(const QString& label)
{
    static std::atomic<int> counter{0};
    loadSecrets();
    // Lowercased, with every character that is not an ASCII letter or digit turned into '_':
    // "Shared Routines" in process 4321, first made, gives "t_shared_routines_4321_1".
    QString clean = label.toLower();
    for (QChar& c : clean)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    name_ = QStringLiteral("t_%1_%2_%3")
                .arg(clean.left(30))
                .arg(QCoreApplication::applicationPid())
                .arg(++counter);
    // With --replace, an existing database of that name is recreated; the script's output is the
    // URI kept in uri_.
    uri_ = cluster({QStringLiteral("createdb"), name_, QStringLiteral("--replace")});
}

TestDatabase::~TestDatabase()
{
    // A failed drop is swallowed because a destructor must not throw.
    try {
        cluster({QStringLiteral("dropdb"), name_});
    } catch (...) {
        // Leaving a test database behind must not hide the test's own result.
    }
}

QString TestDatabase::socketUri() const
{
    return cluster({QStringLiteral("socket-uri"), name_});
}

void TestDatabase::configure(TFDConnection& connection) const
{
    connection.params().setValue(QStringLiteral("Database"), uri_);
    connection.params().setValue(QStringLiteral("User_Name"), loginUser());
    connection.params().setValue(QStringLiteral("Password"), loginPassword());
}

QString TestDatabase::settingsText(const QString& defaultCompany) const
{
    // Lines end in CR LF; DEFAULT COMPANY is written for any non-null string, even an empty one,
    // and omitted only for the default null.
    QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                       .arg(uri_, loginUser(), loginPassword());
    if (!defaultCompany.isNull())
        text += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(defaultCompany);
    return text;
}

namespace {

QSqlDatabase openDatabase(const QString& name, const QString& uri, const QString& user, const QString& password)
{
    const QUrl url(uri);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // A "host" query item names a socket folder and takes precedence over the URL's host.
    const QString socketFolder = QUrlQuery(url).queryItemValue(QStringLiteral("host"));
    db.setHostName(socketFolder.isEmpty() ? url.host() : socketFolder);
    db.setPort(url.port());
    // The path minus its leading '/' is the database name.
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open())
        throw Error(QStringLiteral("Conexão de teste %1 falhou: %2").arg(name, db.lastError().text()));
    return db;
}

} // namespace

QSqlDatabase TestDatabase::openAsAdmin(const QString& name) const
{
    // Connects as the postgres superuser with no password, through the socket URI the script
    // returns.
    return openDatabase(name, socketUri(), QStringLiteral("postgres"), {});
}

QSqlDatabase TestDatabase::openAsLogin(const QString& name) const
{
    return openDatabase(name, uri_, loginUser(), loginPassword());
}

void TestDatabase::closeConnection(const QString& name)
{
    // database(name, false) fetches the connection without opening it, and it is closed before
    // being removed from Qt's registry.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

void TestDatabase::execAsAdmin(const QString& sql) const
{
    cluster({QStringLiteral("psql"), QStringLiteral("-d"), name_, QStringLiteral("-f"), QStringLiteral("-")},
            sql.toUtf8());
}

QStringList TestDatabase::queryAsAdmin(const QString& sql) const
{
    const QString out = cluster({QStringLiteral("psql"), QStringLiteral("-d"), name_,
                                 QStringLiteral("-At"), QStringLiteral("-F"), QStringLiteral("|"),
                                 QStringLiteral("-f"), QStringLiteral("-")},
                                sql.toUtf8());
    // psql's -At prints bare rows with no header, and -F sets '|' between columns; empty output
    // gives an empty list rather than one empty row.
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

} // namespace r08::test

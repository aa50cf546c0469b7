/*
 * Runs the helper scripts under the source tree's db directory as child processes, so that a
 * benchmark can use the project's private PostgreSQL cluster. The constructor must run first: it
 * starts the cluster and exports the name=value pairs of the cluster's secrets file into this
 * process's environment, which loginUser and loginPassword then read. ensureDemoDatabase counts a
 * database's carcasses and rebuilds it with db/demo whenever the count differs. Every operation
 * goes through run, which turns any failed command into an Error.
 */
#include "BenchCluster.h"

#include "Error.h"

#include <QFile>
#include <QProcess>

namespace r08::bench {

namespace {

// Builds a path in the db directory from R08_SOURCE_DIR, which is fixed at build time, so that
// script("cluster") names db/cluster wherever the benchmark runs from.
QString script(const char* name) { return QStringLiteral(R08_SOURCE_DIR "/db/") + QLatin1String(name); }

} // namespace

// Runs the program to completion with no time limit and feeds it `input` on stdin. A failed start,
// a crash or a nonzero exit throws an Error that carries the command line and its stderr;
// otherwise the UTF-8 stdout is returned.
QString BenchCluster::run(const QString& program, const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty())
        process.write(input);
    // Closing stdin lets the child see the end of its input, which psql needs when it reads its
    // script from "-".
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(QStringLiteral("%1 %2 falhou: %3")
                        .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromUtf8(process.readAllStandardOutput());
}

BenchCluster::BenchCluster()
{
    run(script("cluster"), {QStringLiteral("start")});
    // The secrets command prints a file path; trimming removes the trailing newline so that the
    // path can be opened.
    QFile secrets(run(script("cluster"), {QStringLiteral("secrets")}).trimmed());
    if (!secrets.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Arquivo de senhas do cluster ilegível: %1").arg(secrets.fileName()));
    for (const QByteArray& line : secrets.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Only name=value lines are exported. Lines with no '=' or that start with one are
        // skipped, and the value keeps any later '=', so A=b=c sets A to b=c.
        if (eq > 0)
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
    }
}

QString BenchCluster::ensureDemoDatabase(int carcasses, const QString& day, int seed)
{
    // For example, 4000 carcasses with seed 1 gives bench_reports_4000_1, so days made from
    // different seeds never share a database.
    const QString name = QStringLiteral("bench_reports_%1_%2").arg(carcasses).arg(seed);
    const QString count = QStringLiteral(
                              "SELECT count(*) FROM zelmo_pec.registro_abate r "
                              "JOIN zelmo_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate "
                              "JOIN zelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado "
                              "WHERE o.id_linha_producao = 1 AND r.data_abate = '%1'")
                              .arg(day);
    QString found;
    try {
        found = run(script("cluster"), {"psql", "-d", name, "-At", "-c", count}).trimmed();
    } catch (const Error&) {
        // No such database yet: made below.
    }
    // A failed psql, as when the database does not exist, leaves found empty. An empty string
    // never equals a number, so the demo script builds the database; a wrong count rebuilds it
    // with --replace.
    if (found != QString::number(carcasses))
        run(script("demo"), {"--database", name, "--replace", "--carcasses", QString::number(carcasses),
                             "--date", day, "--seed", QString::number(seed)});
    return name;
}

QString BenchCluster::uri(const QString& database) const
{
    return run(script("cluster"), {QStringLiteral("uri"), database}).trimmed();
}

QStringList BenchCluster::psqlCommand(const QString& database) const
{
    // The server's own binaries, where db/cluster finds them.
    const QString bin = qEnvironmentVariable("R08_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    const QString socketUri = run(script("cluster"), {QStringLiteral("socket-uri"), database}).trimmed();
    return {bin + QStringLiteral("/psql"), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-U", "postgres", "-d", socketUri};
}

// Both read variables the constructor exported from the secrets file.
QString BenchCluster::loginUser() const { return qEnvironmentVariable("R08_PG_LOGIN_USER"); }
QString BenchCluster::loginPassword() const { return qEnvironmentVariable("R08_PG_LOGIN_PASSWORD"); }

QString BenchCluster::psql(const QString& database, const QString& text) const
{
    return run(script("cluster"), {"psql", "-d", database, "-f", "-"}, text.toUtf8());
}

} // namespace r08::bench

#pragma once

#include <QString>
#include <QStringList>

namespace r08::bench {

// The project's private PostgreSQL cluster as the benchmark uses it: demo
// databases of a given size, the login user's credentials and psql runs.
class BenchCluster {
public:
    // Starts the cluster and reads its passwords into this process's
    // environment (the module reads the role password from there).
    BenchCluster();

    // A demo database with `carcasses` on line 1 on `day`, made with db/demo
    // unless one of that name already holds exactly that day.
    QString ensureDemoDatabase(int carcasses, const QString& day, int seed);

    QString uri(const QString& database) const;
    QString loginUser() const;
    QString loginPassword() const;

    // Runs a psql script as the cluster's superuser; returns its output.
    QString psql(const QString& database, const QString& script) const;

    // psql itself (no wrapper script) as the cluster's superuser on
    // `database` through the local socket, quiet and stopping at the first
    // error: the program and its arguments, to which a caller adds its own.
    QStringList psqlCommand(const QString& database) const;

private:
    QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) const;
};

} // namespace r08::bench

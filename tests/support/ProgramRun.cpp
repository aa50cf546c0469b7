/*
 * Runs external programs for the tests: each run starts a QProcess with a given or inherited
 * environment, feeds it standard input, waits with a timeout, and collects its exit status and
 * output into a ProgramRun. builtProgram locates programs of the build tree.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QProcess>

namespace r08::test {

QString builtProgram(const QString& name)
{
    // R08_BINARY_DIR is read at run time; if it is unset, the path is relative to the current
    // folder.
    return QDir(qEnvironmentVariable("R08_BINARY_DIR")).filePath(QStringLiteral("bin/") + name);
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                      int timeoutMs)
{
    return runProgram(program, arguments, QProcessEnvironment::systemEnvironment(), input, timeoutMs);
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                      const QByteArray& input, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    // Closing the write channel lets a program that reads standard input see its end instead of
    // waiting.
    process.closeWriteChannel();
    ProgramRun run;
    // On timeout the process is killed and reaped; the run keeps status -1 and carries no output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("%1 did not finish").arg(program);
        return run;
    }
    // A crash leaves status at -1, so only a normal exit reports its code.
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace r08::test

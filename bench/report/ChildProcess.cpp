#include "ChildProcess.h"

#include "Error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace r08::bench {

namespace {

// Replaces this (forked) process with the program; never returns.
[[noreturn]] void execChild(const std::vector<QByteArray>& argv, int errorFd)
{
    std::vector<char*> pointers;
    for (const QByteArray& arg : argv)
        pointers.push_back(const_cast<char*>(arg.constData()));
    pointers.push_back(nullptr);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(errorFd, STDERR_FILENO);
    ::execv(pointers.front(), pointers.data());
    ::_exit(127);
}

} // namespace

// fork and wait4 rather than QProcess: wait4 hands back the child's own
// resource use, peak memory included, and nothing of the parent's.
ProcessFigures runMeasured(const QString& program, const QStringList& arguments)
{
    QTemporaryFile errors;
    if (!errors.open())
        throw Error(QStringLiteral("não foi possível criar um arquivo temporário: %1").arg(errors.errorString()));
    std::vector<QByteArray> argv{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argv.push_back(argument.toLocal8Bit());

    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw Error(QStringLiteral("fork falhou ao iniciar %1").arg(program));
    if (pid == 0)
        execChild(argv, errors.handle());
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw Error(QStringLiteral("wait4 falhou para %1").arg(program));
    }
    ProcessFigures figures{clock.nsecsElapsed() / 1e6, usage.ru_maxrss / 1024.0};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errors.seek(0);
        throw Error(QStringLiteral("%1 terminou com %2: %3")
                        .arg(program, WIFEXITED(status) ? QString::number(WEXITSTATUS(status))
                                                         : QStringLiteral("o sinal %1").arg(WTERMSIG(status)),
                             QString::fromLocal8Bit(errors.readAll()).trimmed()));
    }
    return figures;
}

} // namespace r08::bench

/*
 * Runs a program as a child process and measures it. runMeasured forks; the child points standard
 * input and output at /dev/null and standard error at a pipe, then execs the program. The parent
 * reads that pipe to its end, stamping the first sight of the marker, and only then reaps the
 * child with wait4 for its resource use. Reading before waiting means a child that writes more
 * than the pipe holds cannot block. A non-zero exit or a signal becomes an Error carrying the
 * child's standard error.
 */
#include "ChildProcess.h"

#include "Error.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace r08::bench {

namespace {

// Replaces this (forked) process with the program; never returns.
[[noreturn]] void execChild(const std::vector<QByteArray>& argv, int errorFd)
{
    // Pointers into the caller's byte arrays, ended by the null that execv needs. The first entry
    // is the program path, which execv uses as given, with no PATH search.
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

// Reads the child's standard error to its end, noting when the marker
// first shows.
QByteArray readErrors(int fd, const QByteArray& marker, const QElapsedTimer& clock, double& markerMs)
{
    // Loops until read gives 0, meaning every write end is closed, or an error; EINTR is retried.
    // The marker is searched in the whole text gathered so far, so a marker split across two reads
    // is still found.
    QByteArray errors;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return errors;
        errors.append(buffer, n);
        if (markerMs < 0 && !marker.isEmpty() && errors.contains(marker))
            markerMs = clock.nsecsElapsed() / 1e6;
    }
}

} // namespace

// fork and wait4 rather than QProcess: wait4 hands back the child's own
// resource use, peak memory included, and nothing of the parent's.
ProcessFigures runMeasured(const QString& program, const QStringList& arguments, const QByteArray& marker)
{
    std::vector<QByteArray> argv{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argv.push_back(argument.toLocal8Bit());
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw Error(QStringLiteral("não foi possível criar um canal para %1").arg(program));

    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw Error(QStringLiteral("fork falhou ao iniciar %1").arg(program));
    // The child closes its read end. The parent's close of the write end just below lets the read
    // loop see end of file once the child exits.
    if (pid == 0) {
        ::close(pipeFds[0]);
        execChild(argv, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    double markerMs = -1;
    const QByteArray errors = readErrors(pipeFds[0], marker, clock, markerMs);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 is retried when a signal interrupts it.
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw Error(QStringLiteral("wait4 falhou para %1").arg(program));
    }
    // wallMs runs from just before fork to the reap. On Linux ru_maxrss is in kilobytes: 524,288
    // becomes 512.0 MB.
    ProcessFigures figures{clock.nsecsElapsed() / 1e6, usage.ru_maxrss / 1024.0, 0};
    // A marker never seen gives the whole run, so markerMs / wallMs is then 1.
    figures.markerMs = markerMs < 0 ? figures.wallMs : markerMs;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error(QStringLiteral("%1 terminou com %2: %3")
                        .arg(program, WIFEXITED(status) ? QString::number(WEXITSTATUS(status))
                                                         : QStringLiteral("o sinal %1").arg(WTERMSIG(status)),
                             QString::fromLocal8Bit(errors).trimmed()));
    return figures;
}

} // namespace r08::bench

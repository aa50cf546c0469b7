/*
 * Manages a per-test PDF print queue on the tests' print service through external commands:
 * scripts/print-service reports the server address and adds queues, and the CUPS tools stop,
 * start, reject, accept and remove them. The constructor sets CUPS_SERVER and creates the queue,
 * remembering the folder that print-service reports, and the destructor deletes the queue. pdfs
 * lists that folder, and waitForPdfs polls lpstat until the queue is empty. Free helpers read a
 * PDF's text and page count, build per-process queue names and describe the two closed-queue
 * states with their messages.
 */
#include "PrintQueueFixture.h"

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace r08::test {

namespace {

// The path comes from R08_SOURCE_DIR as fixed at compile time.
const QString kScript = QStringLiteral(R08_SOURCE_DIR "/scripts/print-service");

QString serviceOutput(const QStringList& arguments)
{
    // A nonzero status, including -1 for a crash or timeout, becomes a runtime_error carrying the
    // command and its standard error.
    const ProgramRun run = runProgram(kScript, arguments);
    if (run.status != 0)
        throw std::runtime_error(("scripts/print-service " + arguments.join(u' ') + ": " + run.err).toStdString());
    return run.out.trimmed();
}

} // namespace

QString PrintQueueFixture::server()
{
    // The static means the script is asked only once per process, and every later call returns the
    // same value.
    static const QString value = serviceOutput({QStringLiteral("server")});
    return value;
}

PrintQueueFixture::PrintQueueFixture(const QString& name) : name_(name)
{
    // Before this process's first call to the CUPS library, which keeps the
    // server it found.
    qputenv("CUPS_SERVER", server().toUtf8());
    // The trimmed output of add-queue is kept as the folder that pdfs lists.
    output_ = serviceOutput({QStringLiteral("add-queue"), name_});
}

PrintQueueFixture::~PrintQueueFixture()
{
    // The destructor ignores lpadmin's result, so a queue that is already gone does not throw.
    runProgram(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name_});
}

void PrintQueueFixture::command(const QString& program, const QStringList& arguments) const
{
    const ProgramRun run = runProgram(program, arguments);
    if (run.status != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + ": " + run.err).toStdString());
}

void PrintQueueFixture::stop() const { command(QStringLiteral("cupsdisable"), {name_}); }
void PrintQueueFixture::start() const { command(QStringLiteral("cupsenable"), {name_}); }
void PrintQueueFixture::reject() const { command(QStringLiteral("cupsreject"), {name_}); }
void PrintQueueFixture::accept() const { command(QStringLiteral("cupsaccept"), {name_}); }
void PrintQueueFixture::remove() const { command(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name_}); }
// Only the first add-queue's output is kept in output_; re-adding leaves it unchanged.
void PrintQueueFixture::add() const { serviceOutput({QStringLiteral("add-queue"), name_}); }

QStringList PrintQueueFixture::pdfs() const
{
    QStringList paths;
    const QDir folder(output_);
    // Sorted by time with the order reversed, so the oldest PDF comes first.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        paths << file.absoluteFilePath();
    return paths;
}

QStringList PrintQueueFixture::pendingJobs() const
{
    const ProgramRun run = runProgram(QStringLiteral("lpstat"), {QStringLiteral("-o"), name_});
    // One line per held job; an empty queue gives an empty list.
    return run.out.split(u'\n', Qt::SkipEmptyParts);
}

QStringList PrintQueueFixture::waitForPdfs(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // Polls every 100 ms; after the deadline it records a failure but still returns whatever PDFs
    // exist.
    while (!pendingJobs().isEmpty()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the queue " << name_.toStdString() << " still holds jobs: "
                          << pendingJobs().join(u'\n').toStdString();
            break;
        }
        QThread::msleep(100);
    }
    return pdfs();
}

QString pdfLayoutText(const QString& path)
{
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
}

int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(runProgram(QStringLiteral("pdfinfo"), {path}).out);
    // Returns -1 when pdfinfo prints no "Pages:" line, for example when it fails.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString queueOfThisProcess(const QString& name)
{
    // For example, "labels" in process 4321 becomes "labels-4321".
    return name + u'-' + QString::number(QCoreApplication::applicationPid());
}

std::vector<ClosedQueue> closedQueues(const QString& name)
{
    return {
        {"stopped", &PrintQueueFixture::stop, &PrintQueueFixture::start,
         QStringLiteral("A impressora '%1' está parada: nada foi enviado.").arg(name)},
        {"rejecting jobs", &PrintQueueFixture::reject, &PrintQueueFixture::accept,
         QStringLiteral("A impressora '%1' não está aceitando trabalhos: nada foi enviado.").arg(name)},
    };
}

} // namespace r08::test

#include "PrintQueue.h"

#include "Error.h"

#include <QPrinter>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace r08 {

namespace {

struct DestRelease {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

// The queue's jobs of this user (all of them, finished ones included), freed
// when the list goes.
class UserJobs {
public:
    explicit UserJobs(const QString& queue)
        : count_(cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs_, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL))
    {
        if (count_ < 0)
            throw Error(QStringLiteral("O serviço de impressão não listou os trabalhos da impressora '%1': %2.")
                            .arg(queue, QString::fromUtf8(cupsLastErrorString())));
    }
    ~UserJobs() { cupsFreeJobs(count_, jobs_); }
    UserJobs(const UserJobs&) = delete;
    UserJobs& operator=(const UserJobs&) = delete;

    const cups_job_t* begin() const { return jobs_; }
    const cups_job_t* end() const { return jobs_ + std::max(count_, 0); }

private:
    cups_job_t* jobs_ = nullptr;
    int count_;
};

// The service answers at all: a lookup on a service out of reach ends as
// a lookup of a queue it does not have.
void requireService(const QString& queue)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 10000, nullptr);
    if (!http)
        throw Error(QStringLiteral("O serviço de impressão em %1 não respondeu: a impressora '%2' não pôde ser "
                                   "consultada.")
                        .arg(QString::fromLocal8Bit(cupsServer()), queue));
    httpClose(http);
}

QString optionOf(const cups_dest_t& dest, const char* name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

} // namespace

PrintQueue::PrintQueue(const QString& name) : name_(name) {}

std::optional<PrintQueue> PrintQueue::of(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()
        || printer.printerName().isEmpty())
        return std::nullopt;
    // "queue/instance" names a saved set of options of the queue; the job
    // goes to the queue itself.
    return PrintQueue(printer.printerName().section(u'/', 0, 0));
}

void PrintQueue::checkReady() const
{
    requireService(name_);
    const std::unique_ptr<cups_dest_t, DestRelease> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.toUtf8().constData(), nullptr));
    if (!dest) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            throw Error(QStringLiteral("A impressora '%1' não existe no serviço de impressão.").arg(name_));
        throw Error(QStringLiteral("O serviço de impressão não respondeu ao procurar a impressora '%1': %2.")
                        .arg(name_, QString::fromUtf8(cupsLastErrorString())));
    }
    if (optionOf(*dest, "printer-is-accepting-jobs") == u"false")
        throw Error(QStringLiteral("A impressora '%1' não está aceitando trabalhos: nada foi enviado.").arg(name_));
    if (optionOf(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED)
        throw Error(QStringLiteral("A impressora '%1' está parada: nada foi enviado.").arg(name_));
}

int PrintQueue::newestJob() const
{
    int newest = 0;
    for (const cups_job_t& job : UserJobs(name_))
        newest = std::max(newest, job.id);
    return newest;
}

int PrintQueue::confirmSent(int newestBefore, const QString& title) const
{
    // The last answer of the print service on this thread is the one Qt's
    // print engine got for the job.
    const ipp_status_t status = cupsLastError();
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw Error(QStringLiteral("A impressora '%1' recusou o trabalho: %2").arg(name_, reason));
    const QByteArray wanted = title.toUtf8();
    for (const cups_job_t& job : UserJobs(name_))
        if (job.id > newestBefore && job.title && wanted == job.title)
            return job.id;
    throw Error(QStringLiteral("A impressora '%1' não recebeu o trabalho.").arg(name_));
}

} // namespace r08

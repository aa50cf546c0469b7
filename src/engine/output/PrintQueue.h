#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace r08 {

// A queue of the system's print service (CUPS), as a print job sees it
// before and after it sends the pages there. The service is the one the
// CUPS library finds: the CUPS_SERVER environment variable, else the
// user's or the system's client.conf, else the local default. Qt's print
// support asks the same library, so the printers Qt lists and the queue
// checked here are one.
//
// Qt's print engine sends the job when the painter ends and keeps the
// service's answer to itself: a queue that is stopped takes the job and
// holds it unprinted, one that rejects jobs refuses it, and either way the
// painter ends normally. So the queue is checked before the pages are
// generated and again before they are sent (it exists, it takes jobs, it
// is not stopped), and the job after they are sent (the service answered
// yes and holds it).
class PrintQueue {
public:
    explicit PrintQueue(const QString& name);

    // The queue a printer sends its pages to, when it prints through the
    // print service (not to a file); none otherwise.
    static std::optional<PrintQueue> of(const QPrinter& printer);

    const QString& name() const { return name_; }

    // Throws Error naming the queue when the service does not answer, when
    // it has no such queue, or when the queue rejects jobs or is stopped.
    void checkReady() const;

    // The newest job of this user on the queue so far (0 for none): what
    // confirmSent compares against.
    int newestJob() const;

    // Right after the printer's painter ended (no other call to the print
    // service in between): the id of the job titled title that reached
    // the queue since newestBefore; throws Error naming the queue, with
    // the service's reason, when none did.
    int confirmSent(int newestBefore, const QString& title) const;

private:
    QString name_;
};

} // namespace r08

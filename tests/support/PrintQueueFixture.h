#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace r08::test {

// A PDF queue of its own for one test, on the tests' print service
// (scripts/print-service, started by the print_service fixture of ctest),
// made anew when the object is made and removed when it goes. Making one
// points this process at the service (CUPS_SERVER), as a plant's
// environment points the module at its print server; child programs get
// the variable from this process's environment.
class PrintQueueFixture {
public:
    explicit PrintQueueFixture(const QString& name);
    ~PrintQueueFixture();

    PrintQueueFixture(const PrintQueueFixture&) = delete;
    PrintQueueFixture& operator=(const PrintQueueFixture&) = delete;

    const QString& name() const { return name_; }
    // The value of CUPS_SERVER that reaches the service.
    static QString server();

    // The queue as an administrator leaves it: stopped (cupsdisable) or
    // started, refusing jobs (cupsreject) or taking them.
    void stop() const;
    void start() const;
    void reject() const;
    void accept() const;
    // The queue removed from the service (lpadmin -x), and made anew.
    void remove() const;
    void add() const;

    // The PDFs the queue wrote so far, oldest first.
    QStringList pdfs() const;
    // Waits until the queue has finished every job sent to it and returns
    // the PDFs it wrote; fails the test when a job is still pending after
    // timeoutMs.
    QStringList waitForPdfs(int timeoutMs = 60000) const;
    // The jobs the queue holds unfinished, as lpstat lists them.
    QStringList pendingJobs() const;

private:
    void command(const QString& program, const QStringList& arguments) const;

    QString name_;
    QString output_;
};

// The ways an administrator leaves a queue unable to print, each with the
// way back and the message the module gives for it.
struct ClosedQueue {
    const char* what;
    void (PrintQueueFixture::*close)() const;
    void (PrintQueueFixture::*reopen)() const;
    QString message;
};
std::vector<ClosedQueue> closedQueues(const QString& name);

// `name` with this process's id: a window test runs twice at once
// (offscreen and on a real X server), and each must print to its own queue.
QString queueOfThisProcess(const QString& name);

// The text of a PDF (pdftotext -layout) and its page count (pdfinfo).
QString pdfLayoutText(const QString& path);
int pdfPageCount(const QString& path);

} // namespace r08::test

#pragma once

#include "MessageBoxes.h"
#include "RunnerOptions.h"

#include <QString>

#include <vector>

class QDir;

#include <memory>
#include <optional>

namespace r08 {
class PageModel;
class PrintDestination;
class TClientDataSet;
class TF_RMapeamentoCamaraResfriamentoV6;
}

namespace r08::runner {

// Leaves out of the log the offscreen platform's notes that it cannot raise
// or grab a window: they say nothing about a run that shows none.
void quietPlatformNotes();

// How a run ended.
enum class Outcome { Written, NothingFound, Picked, Verified };

// Drives the report window as a user would, without showing it: connects as
// the host does, opens the window, picks the line from its list, types the
// date and the lists, sets the switches and clicks print with the PDF file
// as the printer. Every handler of the window runs on the way.
//
// Messages the window would show in a box are collected instead; an error
// or warning message ends the run with that message.
//
// With a pick list asked for, it clicks that list's button instead of
// printing and drives the search dialog (PickDriver): the output is the rows
// the dialog listed, or the memo's lines after the pick.
//
// With an archive to check or to convert it neither connects nor opens the
// window (ArchiveCommands).
class ReportRunner {
public:
    explicit ReportRunner(RunnerOptions options);
    ~ReportRunner();

    // Throws Error with the message of whatever failed.
    Outcome run();

    // The first steps of run(): connects, opens the window and fills its
    // filters, clicking nothing. For drivers that click a button of their
    // own (the report benchmark previews); the window lives as long as the
    // runner.
    TF_RMapeamentoCamaraResfriamentoV6& openFilledWindow();

    // Throws Error with the first error or warning the window showed.
    void failOnErrorMessage() const;

    // What a pick writes to standard output.
    const QString& output() const { return output_; }

private:
    void connect();
    void openWindow();
    void fillFilters();
    void chooseLine();
    void typeDate();
    void watchProgress();
    void watchDataSets();
    void appendChamberLoad(const QDir& folder, const TClientDataSet& dataSet) const;
    Outcome print();
    bool printsOnlyTheArchive() const;
    std::shared_ptr<PrintDestination> printedOutput() const;
    Outcome pick();

    RunnerOptions options_;
    std::unique_ptr<TF_RMapeamentoCamaraResfriamentoV6> window_;
    MessageSink previousSink_;
    struct Message {
        MessageKind kind;
        QString text;
    };
    std::vector<Message> messages_;
    QString lastStatus_;
    QString dataError_;
    std::shared_ptr<const PageModel> printedPages_;
    QString output_;
};

} // namespace r08::runner

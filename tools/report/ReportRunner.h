#pragma once

#include "MessageBoxes.h"
#include "RunnerOptions.h"

#include <QString>

#include <vector>

class QDir;

#include <memory>
#include <optional>

namespace r08 {
class TClientDataSet;
class TF_RMapeamentoCamaraResfriamentoV6;
}

namespace r08::runner {

// How a run ended.
enum class Outcome { Written, NothingFound };

// Drives the report window as a user would, without showing it: connects as
// the host does, opens the window, picks the line from its list, types the
// date and the lists, sets the switches and clicks print with the PDF file
// as the printer. Every handler of the window runs on the way.
//
// Messages the window would show in a box are collected instead; an error
// message ends the run with that message.
class ReportRunner {
public:
    explicit ReportRunner(RunnerOptions options);
    ~ReportRunner();

    // Throws Error with the message of whatever failed.
    Outcome run();

private:
    void connect();
    void openWindow();
    void fillFilters();
    void chooseLine();
    void watchProgress();
    void watchDataSets();
    void appendChamberLoad(const QDir& folder, const TClientDataSet& dataSet) const;
    Outcome print();
    void failOnErrorMessage() const;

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
};

} // namespace r08::runner

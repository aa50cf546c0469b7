// Four runner processes at once, 25 runs each, on one database, each with
// its own line, date and filters: every report equals the same run done
// alone, so no session ever read another's staging rows.
#include "ProgramRun.h"
#include "ReportSession.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace r08::test {

namespace {

// One runner invocation: company chooses the settings file, options are appended after the fixed
// arguments.
struct RunnerRun {
    QString company;
    QStringList options;
};

// Four different runs: lines of two companies, two days, lists of each kind.
const std::vector<RunnerRun>& runs()
{
    // Built once and shared by the baseline loop and every worker.
    static const std::vector<RunnerRun> all = {
        {QStringLiteral("1"), {"--line", "1", "--date", "10/05/2024"}},
        {QStringLiteral("1"), {"--line", "1", "--date", "10/05/2024", "--destinos", "CHN", "--camaras", "7,3"}},
        {QStringLiteral("2"), {"--line", "2", "--date", "10/05/2024", "--lotes", "1", "--sem-conforme-para"}},
        {QStringLiteral("1"), {"--line", "1", "--date", "20/05/2024", "--lotes", "103,107", "--assinaturas"}},
    };
    return all;
}

// The texts of a page model as the runner wrote it, without the print time.
QStringList reportTexts(const QString& jsonFile)
{
    QFile file(jsonFile);
    // A missing output file yields a one-line placeholder naming the path, which can never equal a
    // baseline of more than ten texts.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file %1>").arg(jsonFile)};
    QStringList texts;
    const QJsonArray pages = QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("pages")].toArray();
    for (const QJsonValue& page : pages) {
        for (const QJsonValue& item : page.toObject()[QStringLiteral("items")].toArray()) {
            const QJsonObject object = item.toObject();
            if (object[QStringLiteral("source")].toString() == u"ppSystemVariable2")
                continue;
            // Each item is compared whole, as compact JSON and in file order, so any change of
            // field, value or order counts as a difference.
            texts << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
        }
    }
    return texts;
}

class RunnerConcurrencyTest : public ::testing::Test {
protected:
    QString settings(const QString& company)
    {
        const QString path = dir_.filePath(QStringLiteral("settings%1.txt").arg(company));
        QFile file(path);
        // Each company's settings file is written only when absent and then reused by every later
        // run.
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(fixtureDatabase().settingsText(company).toUtf8());
        return path;
    }

    QStringList arguments(const RunnerRun& run, const QString& name)
    {
        return QStringList{QStringLiteral("--settings"), settings(run.company), QStringLiteral("--pdf"),
                           dir_.filePath(name + QStringLiteral(".pdf")), QStringLiteral("--json"),
                           dir_.filePath(name + QStringLiteral(".json"))}
               + run.options;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(RunnerConcurrencyTest, fourProcessesOfTwentyFiveRunsEachPrintWhatTheyPrintAlone)
{
    constexpr int kWorkers = 4;
    constexpr int kRunsEach = 25;
    std::vector<QStringList> alone;
    // Baselines: each run is done once, alone and in sequence. The size check keeps an empty or
    // near-empty report from becoming the reference.
    for (size_t i = 0; i < runs().size(); ++i) {
        const QString name = QStringLiteral("alone%1").arg(i);
        const ProgramRun run = runProgram(builtProgram(QStringLiteral("r08-report")), arguments(runs()[i], name), {}, 120000);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        alone.push_back(reportTexts(dir_.filePath(name + QStringLiteral(".json"))));
        ASSERT_GT(alone.back().size(), 10);
    }

    // Each worker cycles through the four runs, starting at its own one, so
    // that different runs overlap all the time.
    struct Worker {
        std::unique_ptr<QProcess> process;
        int done = 0;
    };
    // Each worker owns its current process; done counts its finished runs.
    std::vector<Worker> workers(kWorkers);
    int failures = 0;
    const auto startNext = [&](int w) {
        Worker& worker = workers[size_t(w)];
        // Run index is (w + done) % 4: worker 2 after three runs does run (2 + 3) % 4 = 1.
        const size_t which = size_t(w + worker.done) % runs().size();
        worker.process = std::make_unique<QProcess>();
        // Outputs are named after the worker, so a worker overwrites only its own files, one run
        // at a time.
        worker.process->start(builtProgram(QStringLiteral("r08-report")),
                              arguments(runs()[which], QStringLiteral("w%1").arg(w)));
    };
    for (int w = 0; w < kWorkers; ++w)
        startNext(w);
    int running = kWorkers;
    // Polls every worker, waiting at most 20 ms on each; unfinished ones are skipped until a later
    // pass.
    while (running > 0) {
        for (int w = 0; w < kWorkers; ++w) {
            Worker& worker = workers[size_t(w)];
            // A null process marks a worker that has finished all its runs.
            if (!worker.process || !worker.process->waitForFinished(20))
                continue;
            // done has not been incremented yet, so this is the same index startNext chose for the
            // run that just ended.
            const size_t which = size_t(w + worker.done) % runs().size();
            const QString name = QStringLiteral("w%1").arg(w);
            if (worker.process->exitCode() != 0) {
                ++failures;
                ADD_FAILURE() << "worker " << w << " run " << worker.done << ": "
                              << worker.process->readAllStandardError().toStdString();
            } else if (reportTexts(dir_.filePath(name + QStringLiteral(".json"))) != alone[which]) {
                ++failures;
                ADD_FAILURE() << "worker " << w << " run " << worker.done << " (" << which
                              << ") differs from the same run done alone";
            }
            // After kRunsEach runs, the process is released and the worker stops counting as
            // running: 100 runs in all.
            if (++worker.done < kRunsEach) {
                startNext(w);
            } else {
                worker.process.reset();
                --running;
            }
        }
    }
    // Each failure was already reported by ADD_FAILURE; this also fails the test on the total.
    EXPECT_EQ(failures, 0);
}

} // namespace r08::test

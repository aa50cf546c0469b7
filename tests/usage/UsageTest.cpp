// How every program and script answers its command line: --help and -h print
// the usage on standard output and end with 0; an unknown option, or an
// option or argument left without what it needs, is named on standard error
// with the usage after it, and ends with 1. All of it without a display and
// without a database: the runs get no display, and a cluster folder that
// must still not exist afterwards.
#include "PrintQString.h"
#include "ProgramRun.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace r08::test {

namespace {

struct Command {
    const char* name;  // a program of bin/, or a script's path in the checkout
    // A command line that lacks an option's value or an argument, and what
    // the error must name; none for a command where nothing can be lacking.
    std::optional<QStringList> incomplete;
    const char* named = "";
};

const Command kCommands[] = {
    {"r08-host", QStringList{"--settings"}, "--settings"},
    {"r08-report", QStringList{"--line"}, "--line"},
    {"r08-sql", QStringList{"query", "--settings"}, "--settings"},
    {"r08-engine-sample", QStringList{"--json"}, "--json"},
    {"r08-engine-bench", std::nullopt},
    {"r08-bench-report", QStringList{"--runs"}, "--runs"},
    {"r08-bench-reports", QStringList{"--passes"}, "--passes"},
    {"r08-bench-previews", QStringList{"--runs"}, "--runs"},
    {"dialect_bench", QStringList{"--benchmark_repetitions"}, "--benchmark_repetitions"},
    {"scripts/configure", QStringList{}, "BUILD_FOLDER"},
    {"scripts/demo", std::nullopt},
    {"scripts/ensure-packages", std::nullopt},
    {"scripts/fuzz", std::nullopt},
    {"scripts/package", std::nullopt},
    {"scripts/print-service", QStringList{"add-queue"}, "add-queue"},
    {"scripts/on-x-server", QStringList{}, "COMMAND"},
    {"scripts/screens", std::nullopt},
    {"scripts/setup", QStringList{"--target"}, "--target"},
    {"scripts/test", std::nullopt},
    {"db/cluster", QStringList{"createdb"}, "createdb"},
    {"db/demo", QStringList{"--database"}, "--database"},
    {"bench/ci-cost", std::nullopt},
    {"tests/package/check", std::nullopt},
    {".ci/run", std::nullopt},
};

bool isScript(const QString& name)
{
    return name.contains(u'/');
}

class UsageTest : public ::testing::Test {
protected:
    UsageTest()
    {
        environment_.remove(QStringLiteral("DISPLAY"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment_.insert(QStringLiteral("R08_PG_DIR"), clusterFolder());
    }

    void TearDown() override
    {
        EXPECT_FALSE(QFileInfo::exists(clusterFolder())) << "a command made a database cluster";
    }

    QString clusterFolder() const { return folder_.filePath(QStringLiteral("cluster")); }

    ProgramRun run(const QString& name, const QStringList& arguments) const
    {
        const QString path = isScript(name) ? QStringLiteral(R08_SOURCE_DIR "/") + name : builtProgram(name);
        return runProgram(path, arguments, environment_, {}, 30000);
    }

    QTemporaryDir folder_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// The error names `named`, then comes the usage; nothing on standard output.
void expectRejected(const ProgramRun& run, const QString& usage, const QString& named, const QString& what)
{
    EXPECT_EQ(run.status, 1) << what.toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(run.out, QString()) << what.toStdString();
    const qsizetype usageAt = run.err.indexOf(usage);
    EXPECT_GE(usageAt, 0) << what.toStdString() << ": no usage on standard error: " << run.err.toStdString();
    EXPECT_TRUE(run.err.left(usageAt).contains(named))
        << what.toStdString() << ": the error does not name " << named.toStdString() << ": " << run.err.toStdString();
}

} // namespace

TEST_F(UsageTest, EveryCommandPrintsItsUsageOnHelpAndRejectsWhatItDoesNotTake)
{
    const QStringList built = QStringLiteral(R08_PROGRAMS_BUILT).split(u',');
    for (const Command& command : kCommands) {
        const QString name = QString::fromUtf8(command.name);
        if (!isScript(name) && !built.contains(name)) {
            std::cout << "not built here, not checked: " << command.name << '\n';
            continue;
        }
        SCOPED_TRACE(command.name);

        const ProgramRun help = run(name, {QStringLiteral("--help")});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(name)) << "the usage does not name the command: " << help.out.toStdString();
        EXPECT_EQ(help.err, QString());

        const ProgramRun h = run(name, {QStringLiteral("-h")});
        EXPECT_EQ(h.status, 0) << h.err.toStdString();
        EXPECT_EQ(h.out, help.out);
        EXPECT_EQ(h.err, QString());

        expectRejected(run(name, {QStringLiteral("--no-such-option")}), help.out, QStringLiteral("--no-such-option"),
                       QStringLiteral("an unknown option"));
        if (command.incomplete)
            expectRejected(run(name, *command.incomplete), help.out, QString::fromUtf8(command.named),
                           QStringLiteral("incomplete: ") + command.incomplete->join(u' '));
    }
}

} // namespace r08::test

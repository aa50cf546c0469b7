// The server restarts between two runs of an open report window: the
// second run notices the dead session, reconnects with the whole session
// set-up and prints the same report. Runs alone: the restart ends every
// session of the cluster.
#include "ReportWindow.h"

#include "TestDatabase.h"

namespace r08::test {


class ServerRestartTest : public ReportWindowTest {};

TEST_F(ServerRestartTest, theRunAfterARestartReconnectsAndPrintsTheSameReport)
{
    Filters filters;
    filters.camaras = {QStringLiteral("3"), QStringLiteral("7")};
    openSession(1);
    const auto before = printReport(filters);
    ASSERT_NE(before, nullptr);

    TestDatabase::cluster({QStringLiteral("stop")});
    TestDatabase::cluster({QStringLiteral("start")});

    const auto after = printReport(filters);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(fingerprint(*after), fingerprint(*before));
    // The new session has the role and the company set up again.
    EXPECT_EQ(staged(1), (QStringList{"3", "7"}));
}

} // namespace r08::test

// The server restarts between two runs of an open report window: the
// second run notices the dead session, reconnects with the whole session
// set-up and prints the same report. Runs alone: the restart ends every
// session of the cluster.
#include "ReportWindow.h"

#include "TestDatabase.h"

namespace r08::test {

namespace {

QStringList texts(const engine::PageModel& model)
{
    QStringList lines;
    for (const engine::Page& page : model.pages())
        for (const engine::Primitive& primitive : page.items)
            if (const auto* text = std::get_if<engine::TextItem>(&primitive); text && text->source != u"ppSystemVariable2")
                lines << QStringLiteral("%1|%2|%3").arg(page.number).arg(text->source, text->text);
    return lines;
}

} // namespace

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
    EXPECT_EQ(texts(*after), texts(*before));
    // The new session has the role and the company set up again.
    EXPECT_EQ(staged(1), (QStringList{"3", "7"}));
}

} // namespace r08::test

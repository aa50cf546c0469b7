#include "SuiteSessionRules.h"

#include "RolePolicy.h"

namespace r08::session {

// The adapter writes outer joins marked (+) as explicit JOINs, which the
// planner reorders only within these limits. The report's queries join ten
// tables; below that, the per-chamber queries read the whole day once for
// every chamber (db/README.md, "Performance").
QStringList plannerSettings()
{
    return {
        QStringLiteral("SET join_collapse_limit = 10"),
        QStringLiteral("SET from_collapse_limit = 10"),
    };
}

// The session's limits are for the queries that read one chamber. A query
// that reads every chamber of the day (the report's main query, its summary,
// the chambers' rows by set) reads the whole day whatever the join order,
// and runs as fast with a plan found within the default limits, found in a
// third to a half of the time (the sides by set: some 20 ms instead of 70 on
// a day of 4,000 carcasses).
std::vector<SessionSetting> wholeDayPlannerSettings()
{
    return {
        {QStringLiteral("join_collapse_limit"), QStringLiteral("8")},
        {QStringLiteral("from_collapse_limit"), QStringLiteral("8")},
    };
}

SessionRules suiteSessionRules()
{
    // standard_conforming_strings, which every literal written from typed
    // text relies on, is the data layer's own: every PostgreSQL session
    // starts with it (dialect::postgresSessionSetup).
    return SessionRules{plannerSettings(), postgresRoleStatements};
}

} // namespace r08::session

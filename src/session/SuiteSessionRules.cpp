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

SessionRules suiteSessionRules()
{
    // standard_conforming_strings, which every literal written from typed
    // text relies on, is the data layer's own: every PostgreSQL session
    // starts with it (dialect::postgresSessionSetup).
    return SessionRules{plannerSettings(), postgresRoleStatements};
}

} // namespace r08::session

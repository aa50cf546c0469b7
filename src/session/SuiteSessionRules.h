#pragma once

#include "SessionRules.h"

#include <QStringList>

#include <vector>

namespace r08::session {

// The planner settings every PostgreSQL session of the suite starts with.
QStringList plannerSettings();

// The planner settings for queries that read the whole day at once, sent as
// a group of their own (TFDQuery::openStreamsWith): the server's defaults.
std::vector<SessionSetting> wholeDayPlannerSettings();

// What the suite's connections add to the data layer's PostgreSQL sessions:
// the planner settings and the role policy (RolePolicy.h).
SessionRules suiteSessionRules();

} // namespace r08::session

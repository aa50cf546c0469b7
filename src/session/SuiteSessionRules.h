#pragma once

#include "SessionRules.h"

#include <QStringList>

namespace r08::session {

// The planner settings every PostgreSQL session of the suite starts with.
QStringList plannerSettings();

// What the suite's connections add to the data layer's PostgreSQL sessions:
// the planner settings and the role policy (RolePolicy.h).
SessionRules suiteSessionRules();

} // namespace r08::session

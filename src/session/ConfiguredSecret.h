#pragma once

#include <QString>

namespace r08::session {

// A secret the suite's installation sets in the environment variable
// `variable`. Throws Error naming the variable (never a value) when it is
// unset or empty; `what` says whose secret it is.
QString configuredSecret(const QString& variable, const QString& what);

} // namespace r08::session

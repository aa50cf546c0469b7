#pragma once

#include "dialect/SetRoleRule.h"

#include <QStringList>

namespace r08 {

// A run-time setting of a PostgreSQL session (its name as the server knows
// it, and the value as text), for the queries of one group only: see
// ServerSession::sendWithSettings.
struct SessionSetting {
    QString name;
    QString value;
};

// What the layers above add to a PostgreSQL session besides the adapter's own
// rules. The data layer names no function or setting of any particular
// database: whoever knows the database hands its conventions in here.
struct SessionRules {
    // Run once on every new PostgreSQL session, after the adapter's helpers.
    QStringList postgresSetup;
    // Writes SET ROLE r IDENTIFIED BY p for PostgreSQL; without it such a
    // text is refused.
    dialect::SetRoleRule setRole;
};

} // namespace r08

#pragma once

#include "Translation.h"

#include <QString>

#include <functional>

namespace r08::dialect {

// What a text SET ROLE r IDENTIFIED BY p asks for, as the adapter read it.
struct RoleRequest {
    // The role's name as Oracle stores it: upper case unless quoted ("APP_ROLE").
    QString storedName;
    // The role's name as PostgreSQL text: app_role, or "app_role" (quotes
    // included) when the Oracle text quoted it.
    QString postgresName;
    // The password exactly as written (without its quotes when quoted). A
    // secret: it may only travel as a fixed bind value, never in a text.
    QString password;
};

// Writes the PostgreSQL statements for a SET ROLE r IDENTIFIED BY p text.
// PostgreSQL has no role passwords, so how one is checked is the database's
// own business: the layer that knows the database supplies the rule, and the
// adapter, which names no function of any database, refuses such a text
// without one.
using SetRoleRule = std::function<Translation(const RoleRequest&)>;

} // namespace r08::dialect

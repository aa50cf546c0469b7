#pragma once

#include "dialect/SetRoleRule.h"

namespace r08 {
class TFDConnection;
}

// How a session of the suite takes on the role ZELMO_USER, which holds the
// rights on the suite's objects: the login user reaches nothing before it.
// This is the one home of that policy: the statement the session runs, where
// its password comes from, and what PostgreSQL runs in its place.
namespace r08::session {

// Sets ZELMO_USER on an open connection with the password of the
// ZELMO_ROLE_PASSWORD environment variable. Throws Error naming the variable
// when it is not set, DatabaseError when the server refuses the password.
void enableSuiteRole(TFDConnection& connection);

// The bind name under which the password travels; `r08-sql translate`
// prints it as a psql variable.
inline constexpr const char* kRolePasswordName = "role_password";

// SET ROLE r IDENTIFIED BY p on the suite's PostgreSQL database:
//   SELECT zelmo.habilita_papel('R', <p, bound as a fixed value>)
//   SET ROLE r
// The database checks the password against the salted hash it keeps and
// raises an error naming the role, never the password.
dialect::Translation postgresRoleStatements(const dialect::RoleRequest& request);

} // namespace r08::session

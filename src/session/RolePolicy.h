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

// SET ROLE r IDENTIFIED BY p on the suite's PostgreSQL database, one
// transaction:
//   SELECT zelmo.habilita_papel('R', <p, bound as a fixed value>)
//   SET ROLE r
//   SELECT zelmo.revoga_papel('R')
// The login user is no member of r: habilita_papel checks the password
// against the salted hash the database keeps (raising an error that names the
// role, never the password) and grants r to the login user, revoga_papel takes
// the grant back. Both commit together, so no other session ever sees the
// login user as a member, while the role set here stays set for the session.
// A refused password rolls everything back: the role stays unset.
dialect::Translation postgresRoleStatements(const dialect::RoleRequest& request);

} // namespace r08::session

#pragma once

#include "Translation.h"

#include <QStringView>

#include <vector>

namespace r08::dialect {

struct Token;

// True when the tokens start with SET ROLE.
bool isSetRole(const std::vector<Token>& leadingTokens);

// SET ROLE r IDENTIFIED BY p ->
//   SELECT zelmo.habilita_papel('R', <p, bound as a fixed value>)
//   SET ROLE r
// The role name is upper-cased as Oracle stores it (unless quoted); the
// password is taken exactly as written (without the quotes when quoted).
// Errors name the position only, never the text.
Translation translateSetRole(QStringView source, const std::vector<Token>& leadingTokens);

// The bind name under which the password travels; the translate command
// prints it as a psql variable.
inline constexpr const char* kRolePasswordName = "role_password";

} // namespace r08::dialect

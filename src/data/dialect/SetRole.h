#pragma once

#include "SetRoleRule.h"

#include <QStringView>

#include <vector>

namespace r08::dialect {

struct Token;

// True when the tokens start with SET ROLE.
bool isSetRole(const std::vector<Token>& leadingTokens);

// SET ROLE r IDENTIFIED BY p -> the statements `rule` writes for the role and
// password read from the text. The text is checked first, so a malformed one
// is refused whether or not there is a rule; a well-formed one without a rule
// is refused too. Errors name the position only, never the text.
Translation translateSetRole(QStringView source, const std::vector<Token>& leadingTokens,
                             const SetRoleRule& rule);

} // namespace r08::dialect

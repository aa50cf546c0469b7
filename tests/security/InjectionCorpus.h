#pragma once

#include <QString>

#include <vector>

namespace r08::test::security {

// A text an attacker would type into a memo, a search box or an option of
// a program, and what it tries.
struct HostileText {
    const char* what;
    QString text;
};

// Quotes, backslashes, comment openers, dollar quotes, "1) OR (1=1",
// "'); DROP TABLE ...", Unicode, a 10,000-character line and the character
// U+0000. The statements they try aim at the scenario's canary table.
const std::vector<HostileText>& injectionCorpus();

// The texts that fit on one line of a memo or an option: no line break,
// no U+0000, none longer than a line is.
std::vector<HostileText> singleLineCorpus();

// The 10,000-character lines: letters, and digits (a number no integer
// holds).
QString longLine();
QString longNumber();

} // namespace r08::test::security

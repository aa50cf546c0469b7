#pragma once

#include <QStringList>

// Each command takes the arguments after its name and returns the exit status.
namespace r08::sqltool {

int runTranslate(const QStringList& arguments);
int runQuery(const QStringList& arguments);
int runText(const QStringList& arguments);

} // namespace r08::sqltool

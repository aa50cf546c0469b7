#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The commands of r08-sql. Each reads the arguments after its name, throwing
// cli::UsageError for what it cannot take, and returns the command ready to
// run: a function that does the work and returns the exit status.
namespace r08::sqltool {

using Command = std::function<int()>;

Command translateCommand(const QStringList& arguments);
Command queryCommand(const QStringList& arguments);
Command textCommand(const QStringList& arguments);

} // namespace r08::sqltool

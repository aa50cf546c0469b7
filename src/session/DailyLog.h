#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace r08::session {

// Appends a message to the day's log file `hostFolder`/LogPDV/<name><yymmdd>.txt
// (name "Notificacoes_" when empty), creating the folder on the first call.
// A message holding "INICIO" is written as it stands, one holding "FIM" as it
// stands followed by a blank line (case matters), any other one after the
// date and time.
// When the folder cannot be created nothing is written and nothing raised;
// a file that cannot be opened or written raises Error, and so does a name
// holding a path separator (/ or \), ".." or the character U+0000, before
// anything is created.
void appendToDailyLog(const QString& hostFolder, const std::function<QDateTime()>& clock,
                      const QString& msg, const QString& name);

} // namespace r08::session

#pragma once

#include <QByteArray>

namespace r08 {
class TFDConnection;
}

namespace r08::module {

// Puts the host's settings text (8-bit, the system's code page) into the
// main connection: Database, User_Name and Password from "SERVER NAME",
// "USER NAME" and "PASSWORD" (blanks at both ends dropped), and the
// "DEFAULT COMPANY" line as it stands (an empty value removes it).
void applySettingsText(TFDConnection& connection, const QByteArray& settings);

} // namespace r08::module

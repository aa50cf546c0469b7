#pragma once

#include <QLocale>

class QCoreApplication;

namespace r08 {

// The module's language, Brazilian Portuguese: every text of its own is
// written in it, and what Qt names for it (months, week days) is named in it.
QLocale moduleLanguage();

// Qt's own texts in the windows (the print dialog, the standard buttons,
// the calendar's tool tips) in the module's language, whatever the
// machine's: read from Qt's translations (Debian: qt6-translations-l10n)
// into the application. Without them Qt's texts stay in English. Returns
// whether they were found.
//
// Whoever makes the application object calls it once: the module for an
// application of its own, a host for its own.
bool translateQtTexts(QCoreApplication& app);

} // namespace r08

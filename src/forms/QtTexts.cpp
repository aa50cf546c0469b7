/*
 * Fixes the module's locale and loads Qt's base translation catalogue for it from Qt's
 * translations directory into the running application.
 */
#include "QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace r08 {

QLocale moduleLanguage() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

bool translateQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(moduleLanguage(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that found no catalogue is freed, not installed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace r08

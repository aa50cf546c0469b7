#include "QtLibraries.h"

#include <QPrinterInfo>
#include <QSqlDatabase>

#include <dlfcn.h>

namespace r08::module {

namespace {

// The file a function was loaded from, opened once more for good: the
// handle is never closed, and the file is marked never to be unloaded.
void keepLoaded(void* function)
{
    Dl_info info;
    if (dladdr(function, &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

void keepQtLibrariesLoaded()
{
    keepLoaded(reinterpret_cast<void*>(&QSqlDatabase::drivers));
    keepLoaded(reinterpret_cast<void*>(&QPrinterInfo::availablePrinterNames));
}

} // namespace r08::module

// Runs the module's start-up when the library is loaded and destroys what it
// still owns when it is unloaded.
#include "ModuleApplication.h"
#include "QtLibraries.h"

namespace {

__attribute__((constructor)) void moduleLoaded()
{
    r08::module::keepQtLibrariesLoaded();
    r08::module::ModuleApplication::start();
}

__attribute__((destructor)) void moduleUnloaded()
{
    r08::module::ModuleApplication::unload();
}

} // namespace

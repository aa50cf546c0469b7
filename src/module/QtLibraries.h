#pragma once

namespace r08::module {

// Keeps loaded, until the process ends, the Qt libraries that came into the
// process with this library. Qt's libraries leave clean-up routines for the
// application object to run when it is destroyed; a Qt host links only the
// libraries it uses itself, so those the module alone needs (Qt SQL, Qt Print
// Support) would go with the module when the host unloads it, and the host's
// application object, destroyed after that, would call into code no longer
// mapped. Qt's plugins, once loaded, stay until the end the same way.
void keepQtLibrariesLoaded();

} // namespace r08::module

#pragma once

class QWidget;

namespace r08::module {

// The module's application object: the Qt application the module's windows
// live in (the host's, or a hidden one of its own), and the owner of the data
// module, the search dialogs and the report windows.
class ModuleApplication {
public:
    // Start-up when the library loads: the application object, then
    // Global_Library, F_PesquisaGlobal7, F_PesquisaGlobal7Report, and the
    // module's short date format "dd/mm/yyyy". Runs once.
    static void start();

    // LibExit: destroys the report windows opened modeless (they hold the
    // connection), then frees F_PesquisaGlobal7, F_PesquisaGlobal7Report and
    // Global_Library, in this order, clearing each reference first, and last
    // the module's own application object. A second call frees nothing.
    static void finish();
    // Before LibExit: freeing what the module's own work is still using (an
    // exported call that has not returned, or a dialog, message or preview
    // shown by one of its windows) would crash the host once that work goes
    // on, so LibExit is refused then, saying why.
    static void checkIdle(bool insideAnotherCall);

    // When the library unloads: destroys the windows the module still owns
    // (report windows opened modeless) and its own application object. At
    // the end of a process that never unloaded the library it destroys
    // nothing: Qt's own state is gone by then.
    static void unload();

    // Throws an Error explaining why no call can be served (the host's
    // application object cannot show windows; there is no display and no
    // platform was chosen; LibExit has run).
    static void checkReady();

    // Keeps a report window until the library unloads.
    static void adopt(QWidget* window);
};

} // namespace r08::module

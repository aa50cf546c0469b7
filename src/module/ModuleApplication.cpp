#include "ModuleApplication.h"

#include "Error.h"
#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "Glyphs.h"
#include "PesquisaGlobal7.h"
#include "PesquisaGlobal7Report.h"
#include "QtTexts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

namespace r08::module {

namespace {

struct State {
    bool started = false;
    bool finished = false;
    QString unusableReason;
    std::unique_ptr<QApplication> ownApplication;
    std::vector<QPointer<QWidget>> windows;
};

// Made on first use, deleted when the library unloads, never by a static
// destructor: that would run at the process's exit, after Qt's own statics
// are gone, and an application object destroyed then crashes a host that
// returns from main without unloading the library. What the module made
// goes in LibExit, or when the library unloads.
State* currentState = nullptr;

// Set by the process's exit handlers: the library was never unloaded and
// Qt's own state is being taken down.
bool processExiting = false;

State& state()
{
    if (!currentState)
        currentState = new State;
    return *currentState;
}

void noteProcessExit()
{
    processExiting = true;
}

// The module's own application object, when the host has none. Its arguments
// must outlive it.
std::unique_ptr<QApplication> makeOwnApplication()
{
    static int argc = 1;
    static char name[] = "r08";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    translateQtTexts(*app);
    return app;
}

template <typename T>
void freeReference(T*& reference)
{
    T* object = reference;
    reference = nullptr;
    delete object;
}

void destroyWindows(State& s)
{
    for (QPointer<QWidget>& window : s.windows)
        delete window.data();
    s.windows.clear();
}

// A widget of the module: one of its report windows, its search dialogs,
// or a window shown over one of them (a message, a dialog, the preview).
bool isModuleWidget(const State& s, const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == F_PesquisaGlobal7 || w == F_PesquisaGlobal7Report)
            return true;
        for (const QPointer<QWidget>& window : s.windows)
            if (window == w)
                return true;
    }
    return false;
}

// Qt ends the process when it cannot reach a display, and the module would
// make its application object while the host is still inside dlopen(): the
// host would die without a word. Without a display, and with no platform
// chosen, the module stays unusable and its calls say why.
bool platformAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void ModuleApplication::start()
{
    State& s = state();
    if (s.started)
        return;
    s.started = true;
    if (!QCoreApplication::instance()) {
        if (!platformAvailable()) {
            s.unusableReason = QStringLiteral(
                "Não há tela para as janelas do módulo R08: defina DISPLAY, ou QT_QPA_PLATFORM "
                "(por exemplo \"offscreen\") para rodar sem tela");
            return;
        }
        s.ownApplication = makeOwnApplication();
    }
    // Registered by this library, this handler runs among the process's exit
    // handlers when the library is still loaded then (before the library's
    // unload hook), and only after that hook when the host unloads it.
    std::atexit(noteProcessExit);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        s.unusableReason = QStringLiteral(
            "O programa hospedeiro criou um QCoreApplication: o módulo R08 precisa de um "
            "QApplication criado antes de carregar a biblioteca");
        return;
    }
    Global_Library = new TGlobal_Library();
    F_PesquisaGlobal7 = new TF_PesquisaGlobal7();
    F_PesquisaGlobal7Report = new TF_PesquisaGlobal7Report();
    FormatSettings::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void ModuleApplication::finish()
{
    State& s = state();
    if (s.finished)
        return;
    s.finished = true;
    // Report windows hold the connection and their datasets: they go before
    // the data module that owns the connection.
    destroyWindows(s);
    freeReference(F_PesquisaGlobal7);
    freeReference(F_PesquisaGlobal7Report);
    freeReference(Global_Library);
    // The buttons' shared icons would otherwise wait for the host's
    // application to end, when this library may be gone.
    releaseGlyphIcons();
    // Nothing of the module's uses it any more, and the host may now return
    // from main without unloading the library.
    s.ownApplication.reset();
}

void ModuleApplication::checkIdle(bool insideAnotherCall)
{
    const State& s = state();
    if (s.finished)
        return;
    const QWidget* modal = qApp ? QApplication::activeModalWidget() : nullptr;
    if (insideAnotherCall || (modal && isModuleWidget(s, modal)))
        throw Error(QStringLiteral("O módulo R08 não pode ser finalizado (LibExit) enquanto uma de suas janelas "
                                   "está em uso: feche-a antes."));
}

void ModuleApplication::unload()
{
    State& s = state();
    // The process is ending with the library loaded: the exit handlers have
    // taken Qt's state down, so what is left (a host that never called
    // LibExit) is left to the end of the process.
    if (processExiting)
        return;
    // Without an application object left (a host that already ended it) the
    // windows are gone with it.
    if (QCoreApplication::instance())
        destroyWindows(s);
    s.windows.clear();
    if (!s.finished && QCoreApplication::instance())
        finish();
    s.ownApplication.reset();
    delete currentState;
    currentState = nullptr;
}

void ModuleApplication::checkReady()
{
    const State& s = state();
    if (!s.unusableReason.isEmpty())
        throw Error(s.unusableReason);
    if (s.finished || !Global_Library)
        throw Error(QStringLiteral("O módulo R08 já foi finalizado (LibExit)"));
}

void ModuleApplication::adopt(QWidget* window)
{
    state().windows.emplace_back(window);
}

} // namespace r08::module

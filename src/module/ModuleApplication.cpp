#include "ModuleApplication.h"

#include "Error.h"
#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "PesquisaGlobal7.h"
#include "PesquisaGlobal7Report.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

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

State& state()
{
    static State s;
    return s;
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
}

void ModuleApplication::unload()
{
    State& s = state();
    // Without an application object left (a host that already ended it) the
    // windows are gone with it.
    if (QCoreApplication::instance())
        destroyWindows(s);
    s.windows.clear();
    if (!s.finished && QCoreApplication::instance())
        finish();
    s.ownApplication.reset();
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

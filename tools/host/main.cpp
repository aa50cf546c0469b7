// r08-host: a host program that loads libr08.so with dlopen and calls its
// exported functions the way the suite's host does.
//
//   r08-host --settings FILE [--company N] [--modeless] [--library PATH]
//            [--close-after MS]
//
// FILE holds the settings text ("-" reads it from standard input). The
// program connects (DBSyncXE), switches the company when asked (SetEmpresa),
// opens the report window (modal unless --modeless) and calls LibExit before
// unloading the library. --close-after closes the module's windows after MS
// milliseconds, for unattended runs. A failure's message goes to standard
// error and the exit status is 1.
#include "r08.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

namespace {

struct Exports {
    decltype(&DBSyncXE) dbSync = nullptr;
    decltype(&SetEmpresa) setEmpresa = nullptr;
    decltype(&Ex_F_RMapeamentoCamaraResfriamentoV6) report = nullptr;
    decltype(&LibExit) libExit = nullptr;
};

template <typename F>
F symbol(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("a biblioteca não exporta ") + name);
    return reinterpret_cast<F>(address);
}

QByteArray readSettings(const QString& path)
{
    QFile file;
    const bool ok = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                 : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!ok)
        throw std::runtime_error("não foi possível ler o arquivo de configuração " + path.toStdString());
    return file.readAll();
}

// Closes every visible top-level window of the module (and message boxes)
// until none is left.
void closeWindowsAfter(int milliseconds)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(milliseconds);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    });
    timer->start();
}

int run(QApplication& app)
{
    QCommandLineParser parser;
    parser.addOption({"settings", "Arquivo com o texto de configuração (- para a entrada padrão).", "FILE"});
    parser.addOption({"company", "Empresa a selecionar com SetEmpresa.", "N"});
    parser.addOption({"modeless", "Abre a janela sem modo."});
    parser.addOption({"library", "Caminho de libr08.so.", "PATH"});
    parser.addOption({"close-after", "Fecha as janelas após MS milissegundos.", "MS"});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet("settings"))
        throw std::runtime_error("informe --settings ARQUIVO");

    const QString libraryPath = parser.isSet("library")
        ? parser.value("library")
        : QDir(QCoreApplication::applicationDirPath()).filePath("../lib/libr08.so");
    void* library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("não foi possível carregar a biblioteca: ") + dlerror());

    Exports lib;
    lib.dbSync = symbol<decltype(lib.dbSync)>(library, "DBSyncXE");
    lib.setEmpresa = symbol<decltype(lib.setEmpresa)>(library, "SetEmpresa");
    lib.report = symbol<decltype(lib.report)>(library, "Ex_F_RMapeamentoCamaraResfriamentoV6");
    lib.libExit = symbol<decltype(lib.libExit)>(library, "LibExit");

    int status = 0;
    try {
        const QByteArray settings = readSettings(parser.value("settings"));
        lib.dbSync(nullptr, nullptr, settings.constData());
        if (parser.isSet("company")) {
            bool ok = false;
            const double company = parser.value("company").toDouble(&ok);
            if (!ok)
                throw std::runtime_error("--company precisa de um número");
            lib.setEmpresa(company);
        }
        if (parser.isSet("close-after"))
            closeWindowsAfter(parser.value("close-after").toInt());
        const bool modeless = parser.isSet("modeless");
        lib.report(nullptr, modeless ? 0 : 1);
        if (modeless) {
            app.setQuitOnLastWindowClosed(true);
            app.exec();
        }
        QTextStream(stdout) << "janela do relatório fechada\n";
    } catch (const std::exception& e) {
        QTextStream(stderr) << "r08-host: " << QString::fromUtf8(e.what()) << '\n';
        status = 1;
    }
    lib.libExit();
    dlclose(library);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // The module uses the host's application object, so it exists before
    // the library is loaded.
    QApplication app(argc, argv);
    try {
        return run(app);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "r08-host: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

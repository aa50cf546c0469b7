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
//
//   r08-host --open ARCHIVE.r08a [--library PATH] [--close-after MS]
//
// shows a report archive in the module's preview window instead
// (Ex_VisualizaArquivoR08), without the database: no settings.
//
// Without --library the library is loaded by its soname from the library
// folder beside this program: where the package puts it, else the build
// tree's lib/; failing both, wherever the dynamic loader finds it.
#include "r08.h"

#include "CommandLine.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

struct Exports {
    decltype(&DBSyncXE) dbSync = nullptr;
    decltype(&SetEmpresa) setEmpresa = nullptr;
    decltype(&Ex_F_RMapeamentoCamaraResfriamentoV6) report = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&Ex_VisualizaArquivoR08) openArchive = nullptr;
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
        throw std::runtime_error(QStringLiteral("não foi possível ler o arquivo de configuração %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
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

// --close-after may have closed every window while the report call still
// ran (a message shown as the window opened runs a loop of its own): the
// host's loop would then wait for a last window that is already gone.
bool anyWindowVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

struct HostOptions {
    QString settings;
    std::optional<double> company;
    bool modeless = false;
    QString library;  // none: the one beside this program
    std::optional<int> closeAfterMs;
    QString archive;  // --open: shown instead of the report window
};

QString usageText()
{
    return QStringLiteral(
        "uso: r08-host --settings ARQUIVO [--company N] [--modeless] [--library CAMINHO]\n"
        "              [--close-after MS]\n"
        "     r08-host --open ARQUIVO.r08a [--library CAMINHO] [--close-after MS]\n"
        "     r08-host --help\n"
        "\n"
        "Carrega libr08.so como o programa hospedeiro da suíte e abre a janela do relatório.\n"
        "  --settings ARQUIVO    texto de configuração (- lê da entrada padrão)\n"
        "  --company N           empresa a selecionar com SetEmpresa\n"
        "  --modeless            abre a janela sem modo\n"
        "  --library CAMINHO     a biblioteca a carregar (sem a opção: " R08_LIBRARY_SONAME
        " na pasta de\n"
        "                        bibliotecas ao lado do programa)\n"
        "  --close-after MS      fecha as janelas após MS milissegundos\n"
        "  --open ARQUIVO.r08a   mostra um relatório arquivado na visualização, sem o banco\n");
}

HostOptions parseOptions(const QStringList& arguments)
{
    HostOptions options;
    r08::cli::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const QString option = reader.next();
        if (option == u"--settings")
            options.settings = reader.valueOf(option);
        else if (option == u"--company")
            options.company = reader.numberOf(option);
        else if (option == u"--modeless")
            options.modeless = true;
        else if (option == u"--library")
            options.library = reader.valueOf(option);
        else if (option == u"--close-after")
            options.closeAfterMs = int(reader.numberOf(option));
        else if (option == u"--open")
            options.archive = reader.valueOf(option);
        else
            r08::cli::rejectArgument(option);
    }
    if (options.settings.isEmpty() && options.archive.isEmpty())
        throw r08::cli::UsageError(QStringLiteral("informe --settings ARQUIVO ou --open ARQUIVO.r08a"));
    return options;
}

QString libraryBesideProgram()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const char* folder : {R08_INSTALLED_LIBRARY_FOLDER, R08_BUILD_LIBRARY_FOLDER}) {
        const QString path = programFolder.filePath(QStringLiteral("%1/" R08_LIBRARY_SONAME).arg(QLatin1String(folder)));
        if (QFileInfo::exists(path))
            return path;
    }
    return QStringLiteral(R08_LIBRARY_SONAME);
}

// A display to show the windows on, or a platform chosen without one.
bool displayChosen()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The report window over the database the settings name.
void showReportWindow(QApplication& app, const Exports& lib, const HostOptions& options)
{
    const QByteArray settings = readSettings(options.settings);
    lib.dbSync(nullptr, nullptr, settings.constData());
    if (options.company)
        lib.setEmpresa(*options.company);
    if (options.closeAfterMs)
        closeWindowsAfter(*options.closeAfterMs);
    lib.report(nullptr, options.modeless ? 0 : 1);
    if (options.modeless && anyWindowVisible()) {
        app.setQuitOnLastWindowClosed(true);
        app.exec();
    }
    QTextStream(stdout) << "janela do relatório fechada\n";
}

// A report archive in the preview window, without the database.
void showArchive(const Exports& lib, const HostOptions& options)
{
    if (options.closeAfterMs)
        closeWindowsAfter(*options.closeAfterMs);
    lib.openArchive(QFile::encodeName(options.archive).constData());
    QTextStream(stdout) << "visualização do arquivo fechada\n";
}

int run(QApplication& app, const HostOptions& options)
{
    const QString libraryPath = options.library.isEmpty() ? libraryBesideProgram() : options.library;
    void* library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("não foi possível carregar a biblioteca: ") + dlerror());

    Exports lib;
    lib.dbSync = symbol<decltype(lib.dbSync)>(library, "DBSyncXE");
    lib.setEmpresa = symbol<decltype(lib.setEmpresa)>(library, "SetEmpresa");
    lib.report = symbol<decltype(lib.report)>(library, "Ex_F_RMapeamentoCamaraResfriamentoV6");
    lib.libExit = symbol<decltype(lib.libExit)>(library, "LibExit");
    lib.openArchive = symbol<decltype(lib.openArchive)>(library, "Ex_VisualizaArquivoR08");

    int status = 0;
    try {
        if (options.archive.isEmpty())
            showReportWindow(app, lib, options);
        else
            showArchive(lib, options);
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
    HostOptions options;
    const r08::cli::Usage usage(QStringLiteral("r08-host"), usageText());
    if (const auto exit = usage.parse([&] { options = parseOptions(r08::cli::arguments(argc, argv)); }))
        return *exit;
    // Qt aborts the process when it finds no display for the windows.
    if (!displayChosen()) {
        QTextStream(stderr) << "r08-host: não há tela para as janelas: defina DISPLAY, ou QT_QPA_PLATFORM "
                               "(por exemplo \"offscreen\") para rodar sem tela\n";
        return 1;
    }
    // The module uses the host's application object, so it exists before
    // the library is loaded.
    QApplication app(argc, argv);
    // The suite speaks Brazilian Portuguese: so do Qt's own dialogs in it
    // (when Qt's translations are installed).
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    try {
        return run(app, options);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "r08-host: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

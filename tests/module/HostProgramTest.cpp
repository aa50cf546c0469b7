// The host program loads libr08.so as the suite does and drives it end to end.
#include "ArchiveWriter.h"
#include "PageModel.h"
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace r08;
using test::ProgramRun;
using test::builtProgram;
using test::runProgram;

namespace {

ProgramRun runTool(const QString& name, const QStringList& arguments, const QByteArray& input = {})
{
    return runProgram(builtProgram(name), arguments, input);
}

class HostProgramTest : public ::testing::Test {
protected:
    QString settingsFile(const QString& text)
    {
        const QString path = dir_.filePath(QStringLiteral("settings%1.txt").arg(++files_));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(text.toLocal8Bit());
        return path;
    }

    test::TestDatabase db_{"host_program"};
    QTemporaryDir dir_;
    int files_ = 0;
};

} // namespace

TEST_F(HostProgramTest, OpensTheReportWindowModalAndModeless)
{
    const QString settings = settingsFile(db_.settingsText("1"));
    for (const QStringList& extra : {QStringList(), QStringList{"--modeless"}, QStringList{"--company", "2"}}) {
        const ProgramRun run = runTool("r08-host", QStringList{"--settings", settings, "--close-after", "300"} + extra);
        EXPECT_EQ(run.status, 0) << extra.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("janela do relatório fechada")) << run.out.toStdString();
    }
}

TEST_F(HostProgramTest, ReadsTheSettingsFromStandardInput)
{
    const ProgramRun run = runTool("r08-host", {"--settings", "-", "--close-after", "300"}, db_.settingsText().toLocal8Bit());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

TEST_F(HostProgramTest, ReportsAFailureWithoutThePassword)
{
    const QString text = db_.settingsText().replace(test::TestDatabase::loginPassword(), "outraSenha987");
    const ProgramRun run = runTool("r08-host", {"--settings", settingsFile(text), "--close-after", "300"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("password authentication failed")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("outraSenha987"));
    EXPECT_FALSE(run.out.contains("janela"));
}

// The line list cannot be read (the suite's role lost its rights on it): the
// window shows the server's refusal in a message as it opens. With
// --close-after closing that message and the window while the modeless call
// still runs, the host ends instead of waiting for a window already gone.
TEST_F(HostProgramTest, AnErrorAsTheWindowOpensDoesNotKeepTheHostWaiting)
{
    db_.execAsAdmin("REVOKE SELECT ON zelmo_pcp.linha_producao FROM zelmo_user");
    const QString settings = settingsFile(db_.settingsText("1"));
    for (const QStringList& mode : {QStringList(), QStringList{"--modeless"}}) {
        const ProgramRun run =
            runTool("r08-host", QStringList{"--settings", settings, "--close-after", "300"} + mode);
        EXPECT_EQ(run.status, 0) << mode.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("janela do relatório fechada")) << mode.join(' ').toStdString();
    }
}

// Settings the host program cannot use end it with status 1 and a message
// that says what is wrong, and nothing else: the host's application object,
// destroyed after the library is unloaded, finds nothing of the module's
// left to call (a connection that failed for want of its driver left Qt's
// SQL library a clean-up routine, and the library went with the module).
TEST_F(HostProgramTest, SettingsItCannotUseEndItWithTheReason)
{
    // A file it cannot read is named with the reason after it (in the
    // language of Qt's texts).
    const QString missing = dir_.filePath("nenhum.txt");
    const struct {
        const char* what;
        QString settings;
        QString message;
    } cases[] = {
        {"a file that is not there", missing, missing + ": "},
        {"a folder", dir_.path(), dir_.path() + ": "},
        // Debian has no Oracle driver for Qt.
        {"an Oracle database without Qt's Oracle driver",
         settingsFile("SERVER NAME=ORCL_PLANTA\r\nUSER NAME=operador\r\nPASSWORD=senhaOracle123\r\n"), "(QOCI)"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runTool("r08-host", {"--settings", c.settings, "--close-after", "300"});
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << c.what << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("senhaOracle123")) << c.what;
    }
}

// A host written in C, with no Qt of its own, calls DBSyncXE, SetEmpresa,
// opens a modeless report window and calls LibExit, then returns from main:
// leaving the library loaded (as many hosts do) or unloading it first. The
// module's own application object must be gone before the process's exit
// takes Qt's state down, so both end normally; so does a host that never
// calls LibExit.
TEST_F(HostProgramTest, AHostInCExitsNormallyWithOrWithoutUnloadingTheLibrary)
{
    const QString library = QDir(qEnvironmentVariable("R08_BINARY_DIR")).filePath("lib/libr08.so");
    const QString settings = settingsFile(db_.settingsText("1"));
    for (const char* mode : {"stay", "unload", "no-libexit"}) {
        const ProgramRun run = runTool("r08-c-host", {library, settings, mode});
        EXPECT_EQ(run.status, 0) << mode << "\n" << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("janela não modal aberta"))
            << mode << "\n" << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.endsWith("fim do main\n")) << mode << "\n" << run.out.toStdString();
    }
}

// Without a display: a host without Qt gets a clear message from the
// module's first call instead of the process dying inside dlopen(); r08-host,
// whose application object Qt would abort for want of a screen, says so too.
TEST(WithoutADisplay, HostsEndWithAClearMessage)
{
    struct Unset {
        explicit Unset(const char* name) : name_(name), value_(qgetenv(name)), was_(qEnvironmentVariableIsSet(name))
        {
            qunsetenv(name);
        }
        ~Unset()
        {
            if (was_)
                qputenv(name_, value_);
        }
        const char* name_;
        QByteArray value_;
        bool was_;
    };
    Unset platform("QT_QPA_PLATFORM"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    const struct {
        const char* program;
        QStringList arguments;
        const char* message;
    } hosts[] = {
        {"r08-plain-host", {QDir(qEnvironmentVariable("R08_BINARY_DIR")).filePath("lib/libr08.so")}, "Não há tela"},
        {"r08-host", {"--settings", "-"}, "não há tela"},
    };
    for (const auto& host : hosts) {
        const ProgramRun run = runTool(host.program, host.arguments);
        EXPECT_EQ(run.status, 1) << host.program << "\n" << run.err.toStdString();
        EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(host.message)))
            << host.program << "\n" << run.out.toStdString() << run.err.toStdString();
    }
}

namespace {

// One page of texts, described as a run, as an archive's bytes.
QByteArray smallArchive()
{
    PageModel model;
    Page& page = model.addPage({297, 210});
    page.items.push_back(TextItem{{10, 10, 100, 5}, "Mapeamento de Câmaras de Resfriamento", "ppLabel11", 4,
                                  0xff000000, model.fontIndex({"Arial", 14, true}), TextAlign::Left, false});
    model.setDescription({"R08 - Mapeamento de Câmaras de Resfriamento", "ANA", "R08 6.0", {{"Lote", "1"}}});
    model.finish();
    return archiveBytes(model);
}

} // namespace

// The host opens an archive in the module's preview without the database:
// no settings, no DBSyncXE. A damaged one fails the call with the reason.
TEST_F(HostProgramTest, OpensAnArchiveInThePreviewWithoutTheDatabase)
{
    const QByteArray bytes = smallArchive();
    QByteArray damaged = bytes;
    damaged[40] = char(damaged[40] ^ 0x20);
    const struct {
        const char* name;
        QByteArray contents;
        int status;
        QString out;
        QString err;
    } cases[] = {
        {"mapa.r08a", bytes, 0, "visualização do arquivo fechada", ""},
        {"alterado.r08a", damaged, 1, "", "o resumo SHA-256 não confere"},
        {"vazio.r08a", QByteArray(), 1, "", "não é um relatório arquivado"},
    };
    for (const auto& c : cases) {
        const QString path = dir_.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        file.close();
        const ProgramRun run = runTool("r08-host", {"--open", path, "--close-after", "300"});
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.out)) << c.name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << c.name << ": " << run.err.toStdString();
    }
}

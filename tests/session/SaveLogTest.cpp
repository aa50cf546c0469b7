/*
 * Tests TGlobal_Library::SaveLog, which appends lines to a daily file under LogPDV in the host
 * folder. SetUp replaces the library's hostFolder and clock with lambdas, so files go to a
 * temporary directory and every line gets the fixture's fixed time. The file name is the log name
 * followed by the clock's two-digit year, month and day and ".txt". logFile reads a file back, or
 * returns "<missing>" so that a missing file fails the comparison.
 */
#include "Error.h"
#include "GlobalLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace r08;

namespace {

class SaveLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library_.hostFolder = [this] { return host_.path(); };
        library_.clock = [this] { return now_; };
    }

    QByteArray logFile(const QString& name) const
    {
        QFile file(QDir(host_.path()).filePath("LogPDV/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir host_;
    TGlobal_Library library_;
    QDateTime now_{QDate(2026, 12, 15), QTime(9, 5, 7)};
};

} // namespace

// A message containing "INICIO" is written bare. One containing "FIM" is written bare and followed
// by a blank line. When a message contains both, INICIO wins: it is written bare with no blank
// line. Any other message gets a "day/month/year time - " prefix. Every line ends in CRLF.
TEST_F(SaveLogTest, WritesEachLineForm)
{
    library_.SaveLog("Carga INICIO", "Carga");
    library_.SaveLog("lote 12 processado", "Carga");
    library_.SaveLog("Carga FIM", "Carga");
    library_.SaveLog("INICIO e FIM juntos", "Carga");
    library_.SaveLog("FIMDELOTE", "Carga");
    EXPECT_EQ(logFile("Carga261215.txt"),
              "Carga INICIO\r\n"
              "15/12/2026 09:05:07 - lote 12 processado\r\n"
              "Carga FIM\r\n\r\n"
              "INICIO e FIM juntos\r\n"
              "FIMDELOTE\r\n\r\n");
}

// The match is case-sensitive, so lower-case "inicio" and "fim" get the prefixed form.
TEST_F(SaveLogTest, SearchesInicioAndFimWithCase)
{
    library_.SaveLog("inicio e fim", "X");
    EXPECT_EQ(logFile("X261215.txt"), "15/12/2026 09:05:07 - inicio e fim\r\n");
}

// An empty name writes to "Notificacoes_" followed by the date.
TEST_F(SaveLogTest, AnEmptyNameWritesNotifications)
{
    EXPECT_FALSE(QDir(host_.path()).exists("LogPDV"));
    library_.SaveLog("mensagem", "");
    EXPECT_EQ(logFile("Notificacoes_261215.txt"), "15/12/2026 09:05:07 - mensagem\r\n")
        << "the folder is created on the first call";
}

TEST_F(SaveLogTest, ANewDayStartsANewFile)
{
    now_ = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    library_.SaveLog("antes", "Dia");
    // One second past midnight gives a new date suffix, so the second line goes to a new file.
    now_ = now_.addSecs(1);
    library_.SaveLog("depois", "Dia");
    EXPECT_EQ(logFile("Dia261231.txt"), "31/12/2026 23:59:59 - antes\r\n");
    EXPECT_EQ(logFile("Dia270101.txt"), "01/01/2027 00:00:00 - depois\r\n");
}

TEST_F(SaveLogTest, AFolderThatCannotBeCreatedWritesNothingSilently)
{
    // A plain file called LogPDV keeps the folder from being created.
    QFile blocker(QDir(host_.path()).filePath("LogPDV"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NO_THROW(library_.SaveLog("mensagem", "X"));
    // SaveLog returns quietly and the blocking file stays empty.
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

TEST_F(SaveLogTest, AFileThatCannotBeOpenedIsAnError)
{
    // A directory in the place of the day's file makes opening fail, and that failure throws
    // Error.
    ASSERT_TRUE(QDir(host_.path()).mkpath("LogPDV/X261215.txt"));
    EXPECT_THROW(library_.SaveLog("mensagem", "X"), Error);
}

TEST_F(SaveLogTest, ANameThatLeadsOutOfTheLogFolderIsRefused)
{
    // A sibling of LogPDV that a name climbing out would reach.
    ASSERT_TRUE(QDir(host_.path()).mkpath("alvo"));
    // Each name is refused before anything is created: names with "..", names with either slash,
    // an absolute path and a NUL character. "a..b" is refused too.
    const QString names[] = {"../alvo/x", "..", "a..b", "sub/x", "sub\\x", "/tmp/x", QString("x") + QChar(u'\0') + "y"};
    for (const QString& name : names) {
        try {
            library_.SaveLog("mensagem", name);
            ADD_FAILURE() << "accepted: " << name.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("Nome de log inválido")) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QDir(host_.path()).exists("LogPDV")) << "nothing was created";
    EXPECT_TRUE(QDir(host_.path()).entryList({"*"}, QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(host_.path() + "/alvo").entryList(QDir::Files).isEmpty());

    // A name with a single dot and no separator is accepted.
    library_.SaveLog("mensagem", "Carga.diaria");
    EXPECT_EQ(logFile("Carga.diaria261215.txt"), "15/12/2026 09:05:07 - mensagem\r\n") << "a single dot is fine";
}

// The module's query texts: the report's, held against files
// (query_texts/NAME.sql is the text `r08-sql text NAME` prints, byte for
// byte; a change to a query must change its file here too, on purpose), and
// every text compiled into the library checked for the staging keys it reads.
#include "ProgramRun.h"
#include "StagingKeys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace r08;

namespace {

QDir expectedTexts() { return QDir(QStringLiteral(R08_SOURCE_DIR "/tests/reports/query_texts")); }

test::ProgramRun sqlText(const QStringList& arguments)
{
    return test::runProgram(test::builtProgram(QStringLiteral("r08-sql")), QStringList{QStringLiteral("text")} + arguments);
}

// The names the program offers, read from its usage: the line after
// "NOME entre:" lists them, "A, B, C".
QStringList offeredNames()
{
    const test::ProgramRun run = sqlText({});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const QString marker = QStringLiteral("NOME entre:");
    const qsizetype at = run.err.indexOf(marker);
    EXPECT_GE(at, 0) << run.err.toStdString();
    const QStringList after = run.err.mid(at + marker.size()).split(u'\n');
    return after.value(1).trimmed().split(QStringLiteral(", "));
}

QByteArray expectedText(const QString& name)
{
    QFile file(expectedTexts().filePath(name + QStringLiteral(".sql")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

} // namespace

TEST(QueryTextTest, EveryOfferedNameHasAnExpectedTextAndNoOther)
{
    QSet<QString> files;
    for (const QString& file : expectedTexts().entryList({QStringLiteral("*.sql")}, QDir::Files))
        files.insert(file.chopped(4));
    const QStringList names = offeredNames();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), files) << names.join(u' ').toStdString();
}

TEST(QueryTextTest, PrintsEveryQueryByteForByte)
{
    for (const QString& name : offeredNames()) {
        const test::ProgramRun run = sqlText({name});
        EXPECT_EQ(run.status, 0) << name.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.toUtf8().toStdString(), expectedText(name).toStdString()) << name.toStdString();
    }
}

TEST(QueryTextTest, NamesAreFoundWhateverTheirCase)
{
    const test::ProgramRun run = sqlText({QStringLiteral("q_resumo")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.toUtf8().toStdString(), expectedText(QStringLiteral("Q_Resumo")).toStdString());
}

TEST(QueryTextTest, AnUnknownNameIsRefusedByName)
{
    const test::ProgramRun run = sqlText({QStringLiteral("Q_Inexistente")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("consulta desconhecida: Q_Inexistente"))) << run.err.toStdString();
}

TEST(QueryTextTest, EveryStagingKeyATextReadsIsADeclaredOne)
{
    const QSet<int> declared(staging_key::kAll.begin(), staging_key::kAll.end());
    const QRegularExpression keyCondition(QStringLiteral(R"(\bCHAVE\s*=\s*(\d+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> folders;
    QSet<int> read;
    QDirIterator texts(QStringLiteral(":/sql"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (texts.hasNext()) {
        QFile file(texts.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        folders.insert(QFileInfo(file.fileName()).path());
        for (const QRegularExpressionMatch& key : keyCondition.globalMatch(QString::fromUtf8(file.readAll()))) {
            read.insert(key.captured(1).toInt());
            EXPECT_TRUE(declared.contains(key.captured(1).toInt()))
                << file.fileName().toStdString() << ": " << key.captured(0).toStdString();
        }
    }
    // The scan saw the texts of both layers that send SQL, and the keys the
    // report stages are all read somewhere.
    EXPECT_EQ(folders, (QSet<QString>{QStringLiteral(":/sql/reports"), QStringLiteral(":/sql/session")}));
    EXPECT_EQ(read, declared);
}

/*
 * Checks the session's shared routines against a test database of its own: staging filter values
 * by key in ZELMO.CLAUSULA_IN, refusing unsupported kinds and over-long texts, clearing one key at
 * a time, reading the current company's logo, and reading the server clock. SetUp points the
 * library's connection at that database and opens it before each test. The staged helper reads the
 * rows back for comparison, so every staging check depends on that connection staying open.
 */
#include "CompanyLogo.h"
#include "Error.h"
#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "Query.h"
#include "ServerClock.h"
#include "StagingTable.h"
#include "TestDatabase.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace r08;

namespace {

class SharedRoutinesTest : public ::testing::Test {
protected:
    // Configure must run before open, since it sets the Database, User_Name and Password
    // parameters the open uses.
    void SetUp() override
    {
        db_.configure(*library_.DBXConnection);
        library_.DBXConnection->open();
    }

    // The session's staged rows of a key: "NUMERO|DATA|CARACTER" each.
    QStringList staged(int chave)
    {
        TFDQuery q(nullptr, library_.DBXConnection);
        q.sql().setText("SELECT NUMERO, DATA, CARACTER FROM ZELMO.CLAUSULA_IN WHERE CHAVE = :c "
                        "ORDER BY NUMERO, DATA, CARACTER");
        q.paramByName("c").setAsInteger(chave);
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < 3; ++i)
                cells << (q.field(i).isNull() ? QStringLiteral("-") : q.field(i).asString());
            rows << cells.join('|');
        }
        return rows;
    }

    test::TestDatabase db_{"shared_routines"};
    TGlobal_Library library_;
};

// A 4×3 red image saved as BMP, the bytes the logo tests store and expect to read back as that
// size and colour.
QByteArray bitmapBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Prefixes the bytes with an 8-byte little-endian header whose last four bytes hold `length`; the
// logo test passes the true byte count and, in a second case, one more than it.
QByteArray withHeader(const QByteArray& bytes, quint32 length)
{
    QByteArray header(8, '\0');
    auto* data = reinterpret_cast<uchar*>(header.data());
    qToLittleEndian<quint16>(1, data);
    qToLittleEndian<quint16>(256, data + 2);
    qToLittleEndian<quint32>(length, data + 4);
    return header + bytes;
}

QString hexLiteral(const QByteArray& bytes)
{
    // Writes the bytes into the SQL as a PostgreSQL decode() of their hex text, so binary data
    // needs no bound parameter.
    return QStringLiteral("decode('%1', 'hex')").arg(QString::fromLatin1(bytes.toHex()));
}

} // namespace

TEST_F(SharedRoutinesTest, StagesEachKindOfValueInItsColumn)
{
    struct Case { const char* kind; KindedValue value; const char* row; };
    const Case cases[] = {
        {"16-bit integer", KindedValue::fromVariant(QVariant::fromValue<short>(-3)), "-3|-|-"},
        {"32-bit integer", KindedValue::fromVariant(7), "7|-|-"},
        {"32-bit float", KindedValue::fromVariant(2.5f), "2.5|-|-"},
        {"64-bit float", KindedValue::fromVariant(0.1), "0.1|-|-"},
        {"currency", KindedValue::currency(12.3456), "12.3456|-|-"},
        {"8-bit unsigned", KindedValue::fromVariant(QVariant::fromValue<uchar>(200)), "200|-|-"},
        {"date", KindedValue::fromVariant(QDate(2026, 12, 15)), "-|15/12/2026|-"},
        {"date-time", KindedValue::fromVariant(QDateTime(QDate(2026, 12, 15), QTime(6, 30))), "-|15/12/2026 06:30:00|-"},
        {"UTF-16 text", KindedValue::fromVariant(QString("Exportação ")), "-|-|Exportação "},
        {"8-bit text", KindedValue::fromVariant(QByteArray("UE")), "-|-|UE"},
    };
    // Key 9 is cleared before each case, so the single expected row is the one this case staged.
    for (const Case& c : cases) {
        LimpaClausulaIn(library_.DBXConnection, 9);
        InsereClausulaIn(library_.DBXConnection, 9, c.value);
        EXPECT_EQ(staged(9), QStringList({c.row})) << c.kind;
    }
}

TEST_F(SharedRoutinesTest, RefusesOtherKindsAndStagesNothing)
{
    const QVariant refused[] = {
        QVariant(),
        QVariant(QMetaType::fromType<int>()),
        QVariant(true),
        QVariant::fromValue<qint64>(5),
        QVariant::fromValue<quint64>(5),
        QVariant::fromValue<uint>(5),
        QVariant::fromValue<ushort>(5),
        QVariant::fromValue<signed char>(5),
        QVariant(QVariantList{1, 2}),
    };
    // A kind that stages without throwing is a failure named by its type; each refusal must carry
    // the same message.
    for (const QVariant& value : refused) {
        try {
            InsereClausulaIn(library_.DBXConnection, 9, value);
            ADD_FAILURE() << value.typeName();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "Tipo de dado inválido!");
        }
    }
    // No refused value may leave a partial row behind.
    EXPECT_TRUE(staged(9).isEmpty());
}

// A text longer than the staging column holds (counted in characters, as
// the server counts them) is refused naming it, one row or many; nothing
// of the call is staged. A text of the column's length is staged whole.
TEST_F(SharedRoutinesTest, ATextLongerThanTheColumnIsRefusedNamingItAndNothingIsStaged)
{
    TFDConnection* connection = library_.DBXConnection;
    // One character outside 16 bits takes two UTF-16 units, so the second case has QString size
    // 4001 yet 4000 characters as the server counts them, and is staged.
    const QString cow = QString::fromUcs4(U"\U0001F42E");
    struct Case { const char* what; QString text; bool staged; };
    const Case cases[] = {
        {"4,000 characters", QString(4000, u'a'), true},
        {"4,000 characters, one outside 16 bits", QString(3999, u'a') + cow, true},
        {"4,001 characters", QString(4001, u'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list form stages a valid "UE" row first; when the long text is refused, that row
        // must be missing too.
        for (const bool many : {false, true}) {
            LimpaClausulaIn(connection, 9);
            const auto stage = [&] {
                if (many)
                    InsereClausulaIn(connection, {{9, KindedValue::fromVariant(QStringLiteral("UE"))},
                                                  {9, KindedValue::fromVariant(c.text)}});
                else
                    InsereClausulaIn(connection, 9, c.text);
            };
            if (c.staged) {
                stage();
                EXPECT_TRUE(staged(9).contains(QStringLiteral("-|-|") + c.text));
                continue;
            }
            try {
                stage();
                ADD_FAILURE() << "staged";
            } catch (const Error& e) {
                // The message quotes the text's first 30 characters followed by "...".
                EXPECT_EQ(e.message(), QStringLiteral("O texto \"%1...\" tem 4001 caracteres: um filtro aceita "
                                                      "no máximo 4000 em cada linha.").arg(QString(30, u'a')));
            }
            EXPECT_TRUE(staged(9).isEmpty());
        }
    }
}

TEST_F(SharedRoutinesTest, ClearingAKeyLeavesTheOthers)
{
    TFDConnection* connection = library_.DBXConnection;
    LimpaClausulaIn(connection, 4);
    InsereClausulaIn(connection, 4, 12);
    InsereClausulaIn(connection, 4, 15);
    InsereClausulaIn(connection, 3, QString("UE"));
    // A second clear of an already empty key must not fail.
    LimpaClausulaIn(connection, 4);
    LimpaClausulaIn(connection, 4);
    EXPECT_TRUE(staged(4).isEmpty());
    EXPECT_EQ(staged(3), QStringList({"-|-|UE"}));
}

TEST_F(SharedRoutinesTest, StagedRowsBelongToTheirSession)
{
    // Rows staged on one connection are private to its session: a second library with its own
    // connection sees none of them.
    InsereClausulaIn(library_.DBXConnection, 1, 3);
    TGlobal_Library other;
    db_.configure(*other.DBXConnection);
    other.DBXConnection->open();
    TFDQuery q(nullptr, other.DBXConnection);
    q.sql().setText("SELECT COUNT(*) FROM ZELMO.CLAUSULA_IN");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0) << "another session sees none of them";
    q.close();

    // Closing and reopening starts a new session, which starts with no staged rows.
    library_.DBXConnection->close();
    library_.DBXConnection->open();
    EXPECT_TRUE(staged(1).isEmpty()) << "a new session starts empty";
}

TEST_F(SharedRoutinesTest, ReadsTheCurrentCompanysLogo)
{
    const QByteArray bmp = bitmapBytes();
    db_.execAsAdmin(QStringLiteral(
        "INSERT INTO zelmo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
        "(1, 'Sem logo', NULL), (2, 'Plain', %1), (3, 'Header', %2), (4, 'Not a bitmap', %3), "
        "(5, 'Wrong header length', %4);")
                        .arg(hexLiteral(bmp), hexLiteral(withHeader(bmp, bmp.size())),
                             hexLiteral("GIF89a not really"), hexLiteral(withHeader(bmp, bmp.size() + 1))));
    struct Case { double company; bool logo; };
    // Company 1 has a NULL logo, 2 a plain bitmap, 3 the bitmap behind a header with its true
    // length, 4 bytes that are not a bitmap, 5 a header whose length is off by one, and 99 no
    // company row; only 2 and 3 yield an image.
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {99, false}};
    for (const Case& c : cases) {
        library_.SetEmpresa(c.company);
        const QImage logo = GetLogotipoEmpresa(library_.DBXConnection);
        EXPECT_EQ(!logo.isNull(), c.logo) << "company " << c.company;
        if (c.logo) {
            EXPECT_EQ(logo.size(), QSize(4, 3));
            EXPECT_EQ(logo.pixelColor(0, 0), QColor(Qt::red));
        }
    }
}

TEST_F(SharedRoutinesTest, AnyFailureReadingTheLogoGivesNothing)
{
    // With the connection closed, the logo reader returns a null image instead of throwing, while
    // GetDataHoraServidor does throw Error.
    library_.DBXConnection->close();
    EXPECT_TRUE(GetLogotipoEmpresa(library_.DBXConnection).isNull()) << "closed connection";
    EXPECT_THROW(GetDataHoraServidor(library_.DBXConnection), Error) << "other routines report the failure";
    EXPECT_TRUE(GetLogotipoEmpresa(nullptr).isNull()) << "no connection";
}

// The server's clock is read in the session's own time zone, which need not
// be this machine's: a session five and a half hours east of UTC reads UTC
// plus that, whatever zone the test runs in.
TEST_F(SharedRoutinesTest, ReadsTheServerClockInTheSessionsTimeZone)
{
    TFDQuery zone(nullptr, library_.DBXConnection);
    zone.sql().setText(QStringLiteral("SET TIME ZONE INTERVAL '+05:30' HOUR TO MINUTE"));
    zone.execSQL();
    const double server = GetDataHoraServidor(library_.DBXConnection);
    const QDateTime east = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 30 * 60);
    // The expected value is the UTC time shifted by 5:30, rebuilt without a zone so it matches the
    // session's local clock, then converted to days.
    const double expected = dateTimeToDays(QDateTime(east.date(), east.time()));
    // The tolerance is 5 seconds expressed as a fraction of a day.
    EXPECT_NEAR(server, expected, 5.0 / 86400);
}

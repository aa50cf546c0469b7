#include "ConnectionTarget.h"
#include "Error.h"

#include <gtest/gtest.h>

using r08::ConnectionTarget;

TEST(ConnectionTarget, ReadsTheServerKinds)
{
    const auto pg = ConnectionTarget::parse("postgresql://db.planta.local:5433/frigorifico");
    EXPECT_EQ(pg.kind, ConnectionTarget::Kind::PostgreSQL);
    EXPECT_EQ(pg.host, "db.planta.local");
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.databaseName, "frigorifico");

    const auto socket = ConnectionTarget::parse("postgresql://localhost/r08?host=/tmp/pg%20sock");
    EXPECT_EQ(socket.host, "/tmp/pg sock") << "the socket folder replaces the host";
    EXPECT_EQ(socket.port, -1);

    const auto odbc = ConnectionTarget::parse("odbc:Driver={PostgreSQL Unicode};Server=x");
    EXPECT_EQ(odbc.kind, ConnectionTarget::Kind::Odbc);
    EXPECT_EQ(odbc.odbcString, "Driver={PostgreSQL Unicode};Server=x");

    const auto oracle = ConnectionTarget::parse("PRODUCAO");
    EXPECT_EQ(oracle.kind, ConnectionTarget::Kind::Oracle);
    EXPECT_EQ(oracle.databaseName, "PRODUCAO");
}

TEST(ConnectionTarget, RefusesAddressesItCannotUse)
{
    for (const char* bad : {"", "postgresql://", "postgresql://host", "postgresql://host/",
                            "postgresql://user:secret@host/db", "postgresql://host/db?sslkey=/x",
                            "odbc:"}) {
        EXPECT_THROW(ConnectionTarget::parse(QString::fromLatin1(bad)), r08::Error) << bad;
    }
}

TEST(ConnectionTarget, OdbcCredentialsCannotEscapeTheirAttribute)
{
    EXPECT_EQ(r08::odbcConnectionString("DSN=x;", "ana", "a;b}c={d"),
              "DSN=x;UID=ana;PWD={a;b}}c={d}");
    EXPECT_EQ(r08::odbcConnectionString("DSN=x", "a;PWD=x", "p"), "DSN=x;UID={a;PWD=x};PWD={p}");
    EXPECT_EQ(r08::odbcConnectionString("DSN=x", "", ""), "DSN=x");
}

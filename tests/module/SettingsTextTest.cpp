/*
 * Checks that module::applySettingsText reads a settings text into a TFDConnection's parameter
 * list, mapping four named lines to Database, User_Name, Password and DEFAULT COMPANY. The helper
 * applies one text to a fresh connection and returns its parameters, and each table case checks
 * all four values. Other tests check that a second text replaces what the first set, and that the
 * bytes are read in the system's 8-bit code page.
 */
#include "Connection.h"
#include "SettingsText.h"

#include <gtest/gtest.h>

using namespace r08;

namespace {

// A new connection per call, so no case sees values left by another.
StringList applied(const char* settings)
{
    TFDConnection connection;
    module::applySettingsText(connection, QByteArray(settings));
    return connection.params();
}

} // namespace

TEST(SettingsText, ReadsTheFourSettings)
{
    struct Case {
        const char* name;
        const char* text;
        const char* database, *user, *password, *company;
    };
    // An expected "" is what value() must give for a name the text never set: "SERVER NAME =db"
    // leaves Database unset because the blank makes a different name. The company keeps its blanks
    // (" 12 ") while the other three are trimmed.
    const Case cases[] = {
        {"CR LF", "SERVER NAME=db\r\nUSER NAME=ana\r\nPASSWORD=pw\r\nDEFAULT COMPANY=3\r\n", "db", "ana", "pw", "3"},
        {"LF only", "SERVER NAME=db\nUSER NAME=ana\nPASSWORD=pw\nDEFAULT COMPANY=3", "db", "ana", "pw", "3"},
        {"CR only", "SERVER NAME=db\rUSER NAME=ana\rPASSWORD=pw\rDEFAULT COMPANY=3", "db", "ana", "pw", "3"},
        {"names ignore case", "server name=db\nUser Name=ana", "db", "ana", "", ""},
        {"a blank before '=' makes another name", "SERVER NAME =db\nUSER NAME=ana", "", "ana", "", ""},
        {"everything after the first '='", "PASSWORD=a=b=c", "", "", "a=b=c", ""},
        {"blanks dropped from the first three", "SERVER NAME=  db \nUSER NAME= ana\nPASSWORD=pw  ", "db", "ana", "pw", ""},
        {"the first line wins", "USER NAME=ana\nUSER NAME=bia", "", "ana", "", ""},
        {"unknown lines ignored", "HOST=x\n\nUSER NAME=ana\nlixo", "", "ana", "", ""},
        {"company kept as written", "DEFAULT COMPANY= 12 ", "", "", "", " 12 "},
        {"empty company removes the line", "DEFAULT COMPANY=", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const StringList params = applied(c.text);
        // The case name goes into every failure so the failing row can be told apart.
        EXPECT_EQ(params.value("Database"), c.database) << c.name;
        EXPECT_EQ(params.value("User_Name"), c.user) << c.name;
        EXPECT_EQ(params.value("Password"), c.password) << c.name;
        EXPECT_EQ(params.value("DEFAULT COMPANY"), c.company) << c.name;
    }
}

TEST(SettingsText, ANewTextReplacesWhatAnEarlierOneSet)
{
    TFDConnection connection;
    module::applySettingsText(connection, "SERVER NAME=db\nPASSWORD=pw\nDEFAULT COMPANY=3");
    // The second text names only the server, so Password and DEFAULT COMPANY from the first must
    // vanish: applying replaces the list rather than merging into it.
    module::applySettingsText(connection, "SERVER NAME=outro");
    EXPECT_EQ(connection.params().value("Database"), "outro");
    EXPECT_EQ(connection.params().indexOfName("Password"), -1);
    EXPECT_EQ(connection.params().indexOfName("DEFAULT COMPANY"), -1);
}

TEST(SettingsText, ReadsTheSystemCodePage)
{
    // The test runs in a UTF-8 locale: the system's 8-bit code page here.
    TFDConnection connection;
    // toLocal8Bit encodes in the same locale code page the function must decode with, so the
    // accented password only comes back intact if it does.
    module::applySettingsText(connection, QString("PASSWORD=senhaçã").toLocal8Bit());
    EXPECT_EQ(connection.params().value("Password"), QString("senhaçã"));
}

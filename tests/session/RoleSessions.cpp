// session_role_sessions URI COUNT: opens COUNT sessions on the database at
// URI as the module opens its main connection (role, language settings,
// company), keeps every one of them open, and checks that each ended up
// with ZELMO_USER set. The login user and the role password come from the
// environment, as the tests provide them (R08_PG_LOGIN_USER,
// R08_PG_LOGIN_PASSWORD, ZELMO_ROLE_PASSWORD). Prints one line per session;
// exits 1 at the first failure, with the error on standard error.
#include "Error.h"
#include "GlobalLibrary.h"
#include "Query.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>
#include <vector>

using namespace r08;

namespace {

QString currentUser(TFDConnection& connection)
{
    TFDQuery query(nullptr, &connection);
    query.sql().setText(QStringLiteral("SELECT current_user PAPEL FROM DUAL"));
    query.open();
    return query.fieldByName(QStringLiteral("PAPEL")).asString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "uso: session_role_sessions URI QUANTIDADE\n";
        return 2;
    }
    const int count = arguments[2].toInt();
    std::vector<std::unique_ptr<TGlobal_Library>> sessions;
    try {
        for (int i = 1; i <= count; ++i) {
            auto library = std::make_unique<TGlobal_Library>();
            StringList& params = library->DBXConnection->params();
            params.setValue(QStringLiteral("Database"), arguments[1]);
            params.setValue(QStringLiteral("User_Name"), qEnvironmentVariable("R08_PG_LOGIN_USER"));
            params.setValue(QStringLiteral("Password"), qEnvironmentVariable("R08_PG_LOGIN_PASSWORD"));
            library->DBXConnection->open();
            const QString role = currentUser(*library->DBXConnection);
            out << "sessão " << i << ": " << role << '\n';
            if (role != u"zelmo_user") {
                err << "sessão " << i << " sem o papel ZELMO_USER\n";
                return 1;
            }
            sessions.push_back(std::move(library));
        }
    } catch (const Error& e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}

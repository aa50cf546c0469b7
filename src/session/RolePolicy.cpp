#include "RolePolicy.h"

#include "ConfiguredSecret.h"
#include "Error.h"
#include "Query.h"
#include "SessionQueries.h"
#include "StatementText.h"
#include "dialect/PostgresNames.h"

namespace r08::session {

namespace {

const QString kRolePasswordVariable = QStringLiteral("ZELMO_ROLE_PASSWORD");

// The role password as the SET ROLE statement writes it: as it stands when it
// is a plain word, otherwise as a quoted identifier (a password cannot hold a
// double quote, so nothing it holds can end the statement).
QString rolePasswordText()
{
    const QString password = configuredSecret(kRolePasswordVariable, QStringLiteral("A senha do papel ZELMO_USER"));
    bool plain = password.at(0).isLetter();
    for (const QChar c : password)
        plain = plain && c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#');
    if (plain)
        return password;
    if (password.contains(u'"'))
        throw Error(QStringLiteral("A senha definida em %1 não pode conter aspas duplas")
                        .arg(kRolePasswordVariable));
    return u'"' + password + u'"';
}

} // namespace

void enableSuiteRole(TFDConnection& connection)
{
    TFDQuery query(nullptr, &connection);
    query.sql().setText(
        statement_text::withMarksFilled(session_sql::setRole(), {{session_sql::kRolePasswordMark, rolePasswordText()}}));
    query.execSQL();
}

dialect::Translation postgresRoleStatements(const dialect::RoleRequest& request)
{
    const QString role = dialect::stringLiteral(request.storedName);
    dialect::Statement grant;
    grant.pieces = {QStringLiteral("SELECT zelmo.habilita_papel(%1, ").arg(role), QStringLiteral(")")};
    grant.placeholders.push_back(dialect::Placeholder{QString::fromLatin1(kRolePasswordName), request.password});
    dialect::Statement setRole;
    setRole.pieces = {QStringLiteral("SET ROLE ") + request.postgresName};
    dialect::Statement revoke;
    revoke.pieces = {QStringLiteral("SELECT zelmo.revoga_papel(%1)").arg(role)};
    dialect::Translation translation{{std::move(grant), std::move(setRole), std::move(revoke)}};
    translation.oneTransaction = true;
    return translation;
}

} // namespace r08::session

#include "ConnectionTarget.h"

#include "Error.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace r08 {

namespace {

ConnectionTarget parsePostgres(const QString& database)
{
    const QUrl url(database, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw Error(QStringLiteral("Endereço de banco PostgreSQL inválido: informe "
                                   "postgresql://servidor[:porta]/banco"));
    if (!url.userInfo().isEmpty())
        throw Error(QStringLiteral("O endereço do banco não pode conter usuário ou senha; "
                                   "use os parâmetros User_Name e Password"));
    ConnectionTarget target;
    target.kind = ConnectionTarget::Kind::PostgreSQL;
    target.host = url.host();
    target.port = url.port(-1);
    // The decoded path keeps its leading slash, which mid(1) drops: /sales gives sales, and a bare
    // / gives an empty name that is rejected next.
    target.databaseName = url.path(QUrl::FullyDecoded).mid(1);
    if (target.databaseName.isEmpty() || target.databaseName.contains(u'/'))
        throw Error(QStringLiteral("Endereço de banco PostgreSQL sem nome de banco válido"));
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != u"host")
            throw Error(QStringLiteral("Opção '%1' não suportada no endereço do banco").arg(key));
        target.host = value;
    }
    return target;
}

QString braced(const QString& value)
{
    QString escaped = value;
    // Doubling each closing brace is how a braced value holds a literal one: a}b becomes {a}}b}.
    escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return u'{' + escaped + u'}';
}

} // namespace

ConnectionTarget ConnectionTarget::parse(const QString& database)
{
    if (database.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || database.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return parsePostgres(database);
    if (database.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        ConnectionTarget target;
        target.kind = Kind::Odbc;
        target.odbcString = database.mid(5);
        if (target.odbcString.trimmed().isEmpty())
            throw Error(QStringLiteral("Cadeia de conexão ODBC vazia"));
        return target;
    }
    if (database.trimmed().isEmpty())
        throw Error(QStringLiteral("Servidor de banco de dados não informado"));
    ConnectionTarget target;
    target.kind = Kind::Oracle;
    target.databaseName = database;
    return target;
}

QString odbcConnectionString(const QString& base, const QString& user, const QString& password)
{
    QString result = base;
    // Trailing semicolons are dropped so that appending ;UID= never leaves an empty attribute
    // before it.
    while (result.endsWith(u';'))
        result.chop(1);
    // Some drivers take a braced user name literally, so a plain one is
    // written as it stands; one that could end its attribute is braced.
    const bool plainUser = !user.contains(QRegularExpression(QStringLiteral("[;{}=]|^\\s|\\s$")));
    if (!user.isEmpty())
        result += QStringLiteral(";UID=") + (plainUser ? user : braced(user));
    if (!password.isEmpty())
        result += QStringLiteral(";PWD=") + braced(password);
    return result;
}

} // namespace r08

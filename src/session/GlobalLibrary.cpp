#include "GlobalLibrary.h"

#include "Error.h"
#include "FormatSettings.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>

namespace r08 {

TGlobal_Library* Global_Library = nullptr;

namespace {

const QString kRolePasswordVariable = QStringLiteral("ZELMO_ROLE_PASSWORD");
const QString kOfflinePasswordVariable = QStringLiteral("ZELMO_PDV_PASSWORD");

} // namespace

// Whole decimals of up to 8 digits arrive as the narrowest integer that holds
// them, fractional decimals as doubles, date-times as time stamps.
TypeMapping TGlobal_Library::designedMapRules()
{
    return TypeMapping({
        {DataType::FmtBCD, 0, 38, 1, 38, DataType::Double},
        {DataType::BCD, 0, 2, 0, 0, DataType::SByte},
        {DataType::BCD, 3, 4, 0, 0, DataType::Int16},
        {DataType::BCD, 5, 8, 0, 0, DataType::Int32},
        {DataType::DateTime, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         DataType::DateTimeStamp},
    });
}

namespace {

QString configuredSecret(const QString& variable, const QString& what)
{
    const QString value = qEnvironmentVariable(variable.toLatin1().constData());
    if (value.isEmpty())
        throw Error(QStringLiteral("%1 não está configurada: defina a variável de ambiente %2")
                        .arg(what, variable));
    return value;
}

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

// The company code of the "DEFAULT COMPANY" parameter; 0 when empty or not a
// number.
double defaultCompany(const TFDConnection& connection)
{
    const QString text = connection.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed();
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

TGlobal_Library::TGlobal_Library(QObject* parent)
    : QObject(parent),
      DBXConnection(new TFDConnection(this)),
      SQLconectionThreads(new TFDConnection(this))
{
    setObjectName(QStringLiteral("Global_Library"));

    DBXConnection->setObjectName(QStringLiteral("DBXConnection"));
    DBXConnection->setConnectionName(QStringLiteral("OracleConnection"));
    DBXConnection->setDriverID(QStringLiteral("Ora"));
    DBXConnection->setMapRules(designedMapRules());
    DBXConnection->afterConnect = [this](TFDConnection& c) { DBXConnectionAfterConnect(c); };

    SQLconectionThreads->setObjectName(QStringLiteral("SQLconectionThreads"));
    SQLconectionThreads->setConnectionName(QStringLiteral("OracleConnection"));
    SQLconectionThreads->params().setLines({
        QStringLiteral("DriverName=Oracle"),
        QStringLiteral("Database=Database Name"),
        QStringLiteral("User_Name=user"),
        QStringLiteral("Password=password"),
        QStringLiteral("RowsetSize=20"),
        QStringLiteral("BlobSize=-1"),
        QStringLiteral("ErrorResourceFile="),
        QStringLiteral("Oracle TransIsolation=ReadCommited"),
        QStringLiteral("OS Authentication=False"),
        QStringLiteral("Multiple Transaction=False"),
        QStringLiteral("Trim Char=False"),
    });
    SQLconectionThreads->beforeConnect = [this](TFDConnection& c) { SQLconectionThreadsBeforeConnect(c); };

    hostFolder = [] { return QCoreApplication::applicationDirPath(); };
    FormCreate();
}

TGlobal_Library::~TGlobal_Library()
{
    DBXConnection->close();
    SQLconectionThreads->close();
}

void TGlobal_Library::FormCreate()
{
    SQLconectionThreads->close();
}

void TGlobal_Library::runSessionSetup(TFDConnection& connection)
{
    if (FePDVOFFLine)
        return;
    TFDQuery query(nullptr, &connection);
    query.sql().setText(QStringLiteral("SET ROLE ZELMO_USER IDENTIFIED BY ") + rolePasswordText());
    query.execSQL();
    query.sql().setText(QStringLiteral("BEGIN ZELMO.SET_NLS_PARAMETERS; END;"));
    query.execSQL();
    query.sql().setText(QStringLiteral("BEGIN ZELMO.PKG_ZELMO.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(connection));
    query.execSQL();
}

void TGlobal_Library::DBXConnectionAfterConnect(TFDConnection& connection)
{
    runSessionSetup(connection);
}

void TGlobal_Library::SQLconectionThreadsAfterConnect(TFDConnection& connection)
{
    runSessionSetup(connection);
}

void TGlobal_Library::SQLconectionThreadsBeforeConnect(TFDConnection& connection)
{
    StringList& params = connection.params();
    if (FePDVOFFLine) {
        const StringList& main = DBXConnection->params();
        params.setValue(QStringLiteral("DriverName"), QStringLiteral("Oracle (Core Lab)"));
        params.setValue(QStringLiteral("ConnectionName"), QStringLiteral("Oracle (Core Lab)"));
        params.setValue(QStringLiteral("LibraryName"), QStringLiteral("dbexpoda.dll"));
        params.setValue(QStringLiteral("GetDriverFunc"), QStringLiteral("getSQLDriverORA"));
        params.setValue(QStringLiteral("DATABASE"), main.value(QStringLiteral("DATABASE")));
        params.setValue(QStringLiteral("USER_NAME"), QStringLiteral("ZELMO$PDV"));
        params.setValue(QStringLiteral("PASSWORD"),
                        configuredSecret(kOfflinePasswordVariable, QStringLiteral("A senha do usuário ZELMO$PDV")));
        params.setValue(QStringLiteral("DEFAULT COMPANY"), main.value(QStringLiteral("DEFAULT COMPANY")));
    } else {
        params.assign(DBXConnection->params());
    }
    params.setValue(QStringLiteral("EnableBCD"), QStringLiteral("False"));
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    TFDQuery query(nullptr, DBXConnection);
    query.sql().setText(QStringLiteral("BEGIN ZELMO.PKG_ZELMO.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.execSQL();
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome)
{
    const QString folder = QDir(hostFolder()).filePath(QStringLiteral("LogPDV"));
    const QDateTime today = clock();
    const QString fileName = (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome)
                             + formatDateTime(QStringLiteral("yymmdd"), today) + QStringLiteral(".txt");
    if (!QDir().mkpath(folder))
        return;  // no folder, no log; the caller carries on

    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Erro de E/S ao abrir o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    QString lines;
    if (msg.contains(QLatin1String("INICIO")))
        lines = msg + QStringLiteral("\r\n");
    else if (msg.contains(QLatin1String("FIM")))
        lines = msg + QStringLiteral("\r\n\r\n");
    else
        lines = formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), clock()) + QStringLiteral(" - ")
                + msg + QStringLiteral("\r\n");
    const QByteArray bytes = lines.toLocal8Bit();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QStringLiteral("Erro de E/S ao gravar o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    file.close();
}

} // namespace r08

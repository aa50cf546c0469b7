/*
 * Builds the module's shared object, which holds the main connection, a second connection set up
 * in its own way, and the session set-up that runs after the main connection opens: the suite's
 * role, the language settings, then the company from the DEFAULT COMPANY parameter. In offline
 * mode that set-up is skipped. A company the host picks through SetEmpresa is remembered, so that
 * a restored session or a second session gets it back after the set-up has reset the company to
 * the default. SaveLog passes the replaceable clock and host folder on to the daily log.
 */
#include "GlobalLibrary.h"

#include "ConfiguredSecret.h"
#include "DailyLog.h"
#include "Query.h"
#include "RolePolicy.h"
#include "SessionQueries.h"
#include "SuiteSessionRules.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace r08 {

TGlobal_Library* Global_Library = nullptr;

// Whole decimals of up to 8 digits arrive as the narrowest integer that holds
// them, fractional decimals as doubles, date-times as time stamps.
TypeMapping TGlobal_Library::designedMapRules()
{
    // Read against the comment above, the numbers are precision and scale ranges. A BCD of 4
    // digits and scale 0 meets the 3-to-4 rule and arrives as Int16; a BCD of 9 digits and scale 0
    // meets no BCD rule here.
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

const QString kOfflinePasswordVariable = QStringLiteral("ZELMO_PDV_PASSWORD");

// Switches the session's company; the one statement for it.
void setCompany(TFDConnection& connection, double codigo_empresa)
{
    TFDQuery query(nullptr, &connection);
    query.sql().setText(session_sql::setEmpresa());
    // The code is bound as a float, so a fractional code, or the 0 that a missing default gives,
    // reaches the server as it stands.
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.execSQL();
}

// The company code of the "DEFAULT COMPANY" parameter; 0 when empty or not a
// number.
double defaultCompany(const TFDConnection& connection)
{
    const QString text = connection.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed();
    bool ok = false;
    // The text is parsed with the default QLocale, so the decimal separator it accepts follows
    // that locale. " 12 " trims to 12, "abc" gives 0, and text that parses as infinite is also
    // turned into 0 by the isfinite check.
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
    DBXConnection->setSessionRules(session::suiteSessionRules());
    // This hook is what runs the session set-up, on the first open and on every reopen of the main
    // connection.
    DBXConnection->afterConnect = [this](TFDConnection& c) { DBXConnectionAfterConnect(c); };

    SQLconectionThreads->setObjectName(QStringLiteral("SQLconectionThreads"));
    SQLconectionThreads->setConnectionName(QStringLiteral("OracleConnection"));
    // Only the beforeConnect handler changes these lines. Online they are all replaced by the main
    // connection's parameters; offline only the named keys are overwritten, and the rest stay as
    // listed here.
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
    SQLconectionThreads->setSessionRules(session::suiteSessionRules());
    SQLconectionThreads->beforeConnect = [this](TFDConnection& c) { SQLconectionThreadsBeforeConnect(c); };

    // This is called on every SaveLog, so tests can replace it after construction.
    hostFolder = [] { return QCoreApplication::applicationDirPath(); };
    // FormCreate only closes SQLconectionThreads, which has not been opened at this point.
    FormCreate();
}

TGlobal_Library::~TGlobal_Library()
{
    // The connections are closed explicitly before QObject's destructor deletes the child objects.
    DBXConnection->close();
    SQLconectionThreads->close();
}

void TGlobal_Library::FormCreate()
{
    SQLconectionThreads->close();
}

void TGlobal_Library::runSessionSetup(TFDConnection& connection)
{
    // In offline mode no role, language or company statement runs here.
    if (FePDVOFFLine)
        return;
    // The role comes first because, per the role policy, the login user reaches none of the
    // suite's objects before it.
    session::enableSuiteRole(connection);
    TFDQuery language(nullptr, &connection);
    language.sql().setText(session_sql::setNlsParameters());
    language.execSQL();
    // The company comes from the connection's own DEFAULT COMPANY, so a fresh session starts on
    // the default company and not on the one the host last chose.
    setCompany(connection, defaultCompany(connection));
}

void TGlobal_Library::DBXConnectionAfterConnect(TFDConnection& connection)
{
    // Each open of the main connection clears the remembered company, so currentCompany falls back
    // to the default. restoreLostSession copies the company beforehand so that it can put it back.
    hostCompany_.reset();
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
        // Offline, this connection uses its own driver and a fixed user, and takes only the
        // database and the default company from the main connection.
        const StringList& main = DBXConnection->params();
        params.setValue(QStringLiteral("DriverName"), QStringLiteral("Oracle (Core Lab)"));
        params.setValue(QStringLiteral("ConnectionName"), QStringLiteral("Oracle (Core Lab)"));
        params.setValue(QStringLiteral("LibraryName"), QStringLiteral("dbexpoda.dll"));
        params.setValue(QStringLiteral("GetDriverFunc"), QStringLiteral("getSQLDriverORA"));
        params.setValue(QStringLiteral("DATABASE"), main.value(QStringLiteral("DATABASE")));
        params.setValue(QStringLiteral("USER_NAME"), QStringLiteral("ZELMO$PDV"));
        // configuredSecret throws when the variable is unset or empty, and that Error leaves this
        // hook unfinished.
        params.setValue(QStringLiteral("PASSWORD"),
                        session::configuredSecret(kOfflinePasswordVariable,
                                                  QStringLiteral("A senha do usuário ZELMO$PDV")));
        params.setValue(QStringLiteral("DEFAULT COMPANY"), main.value(QStringLiteral("DEFAULT COMPANY")));
    } else {
        // Online, this replaces the constructor's list with a copy of the main connection's
        // parameters.
        params.assign(DBXConnection->params());
    }
    // This is set after either branch, so it overrides any EnableBCD copied from the main
    // connection.
    params.setValue(QStringLiteral("EnableBCD"), QStringLiteral("False"));
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    setCompany(*DBXConnection, codigo_empresa);
    // The company is recorded only after the statement has run, so a failed switch keeps the
    // previous company on record.
    hostCompany_ = codigo_empresa;
}

double TGlobal_Library::currentCompany() const
{
    // value_or takes its argument as a value, so defaultCompany is evaluated on every call, even
    // when hostCompany_ holds a company (0 included).
    return hostCompany_.value_or(defaultCompany(*DBXConnection));
}

// The set-up of the new session selects the "DEFAULT COMPANY"; the company
// the host had switched the lost session to comes back after it.
bool TGlobal_Library::restoreLostSession()
{
    // The copy is taken first because reconnecting runs DBXConnectionAfterConnect, which clears
    // hostCompany_.
    const std::optional<double> company = hostCompany_;
    if (!DBXConnection->reconnectIfLost())
        return false;
    // SetEmpresa switches the new session and records the company again. With no host company, the
    // default chosen by the set-up stays.
    if (company)
        SetEmpresa(*company);
    return true;
}

std::unique_ptr<TFDConnection> TGlobal_Library::openSecondSession()
{
    // The new connection copies the parameters, mapping and session rules but not the main
    // connection's hooks; its own afterConnect below does the set-up.
    auto connection = std::make_unique<TFDConnection>();
    connection->params().assign(DBXConnection->params());
    connection->setMapRules(DBXConnection->mapRules());
    connection->setSessionRules(DBXConnection->sessionRules());
    // The company is captured now, so a later SetEmpresa on the main session does not reach this
    // one, even when it reconnects.
    const std::optional<double> company = hostCompany_;
    connection->afterConnect = [this, company](TFDConnection& c) {
        // The set-up first selects DEFAULT COMPANY, and the captured company then overrides it. In
        // offline mode the set-up is skipped, but the company statement still runs.
        runSessionSetup(c);
        if (company)
            setCompany(c, *company);
    };
    // Opening fires the hook above; if the open throws, the unique_ptr frees the connection.
    connection->open();
    return connection;
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome)
{
    // hostFolder is called each time, so the folder follows any replacement made since the last
    // call.
    session::appendToDailyLog(hostFolder(), clock, msg, Nome);
}

} // namespace r08

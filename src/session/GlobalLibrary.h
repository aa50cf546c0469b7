#pragma once

#include "Connection.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace r08 {

// The module's shared data module: its two database connections and the
// session set-up that runs whenever the main connection opens (the suite's
// role, the language settings, the company of "DEFAULT COMPANY"). One
// instance, Global_Library, exists from the module's load until LibExit;
// every query of the module runs on Global_Library->DBXConnection, which the
// exported functions reach through the global and hand on to the rest.
class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject* parent = nullptr);
    ~TGlobal_Library() override;

    // The main connection ("OracleConnection", DriverID "Ora").
    TFDConnection* DBXConnection;
    // The connection of the suite's worker-thread and offline mode; this
    // module never opens it.
    TFDConnection* SQLconectionThreads;

    bool ePDVOFFLine() const { return FePDVOFFLine; }
    void setEPDVOFFLine(bool value) { FePDVOFFLine = value; }

    // Switches the company of the open session.
    void SetEmpresa(double codigo_empresa);
    // The company the session works for: the one the host switched to, or
    // that of "DEFAULT COMPANY" (0 when it has none).
    double currentCompany() const;

    // Opens the main connection again when the server has dropped its
    // session (a restart, a network failure), with the whole session set-up
    // and the company the session had; returns whether it did. The staging
    // rows of the lost session are gone: call it only before a piece of
    // work that stages everything it reads, never in the middle of one.
    bool restoreLostSession();

    // A second session like the main one, opened: the same server and
    // user, the suite's role, the language settings and the company the
    // main session has now. For work that runs beside the main session's
    // (a report reading two things at once); the caller owns it. Its staging
    // rows are its own, as every session's are. Throws as opening the main
    // connection does.
    std::unique_ptr<TFDConnection> openSecondSession();

    // Appends a message to the day's log file in "LogPDV" beside the host
    // program (log name Nome, or "Notificacoes_" when empty).
    void SaveLog(const QString& msg, const QString& Nome);

    // The clock SaveLog reads; replaceable for tests.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The folder SaveLog writes under (the host program's folder by default).
    std::function<QString()> hostFolder;

    // The mapping rules the main connection is designed with.
    static TypeMapping designedMapRules();

    // Event handlers, public so that tests can drive them.
    void FormCreate();
    void DBXConnectionAfterConnect(TFDConnection& connection);
    void SQLconectionThreadsBeforeConnect(TFDConnection& connection);
    // The set-up step for the second connection; attached to no event.
    void SQLconectionThreadsAfterConnect(TFDConnection& connection);

private:
    // The three set-up steps on a connection, company read from its
    // "DEFAULT COMPANY" parameter.
    void runSessionSetup(TFDConnection& connection);

    bool FePDVOFFLine = false;
    // The company the host switched the session to, if it did.
    std::optional<double> hostCompany_;
};

// The module-wide reference; null before the module loads and after LibExit.
extern TGlobal_Library* Global_Library;

} // namespace r08

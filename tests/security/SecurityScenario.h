#pragma once

#include "TestDatabase.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace r08 {
class TFDConnection;
}

namespace r08::test::security {

// The scenario every security test runs in, made once per test program: a
// database with the report fixture's slaughter day and a canary table that
// an injected statement would change or drop (owned by the suite's role, so
// such a statement would succeed); a login user of its own; and distinctive
// passwords for that user, for the suite's role and for the offline user.
// The role and offline passwords are put into this process's environment,
// where the module and the programs it runs read them.
class Scenario {
public:
    static Scenario& get();

    TestDatabase& database() { return *database_; }
    const QString& loginUser() const { return loginUser_; }
    const QString& loginPassword() const { return loginPassword_; }
    const QString& rolePassword() const { return rolePassword_; }
    const QString& offlinePassword() const { return offlinePassword_; }
    // Wrong passwords the tests try; they are secrets too.
    const QString& wrongLoginPassword() const { return wrongLoginPassword_; }
    const QString& wrongRolePassword() const { return wrongRolePassword_; }
    // Every password above.
    QStringList passwords() const;

    // The settings text a host hands to the module (CR LF lines), with this
    // "DEFAULT COMPANY" and login password.
    QString settingsText(const QString& defaultCompany, const QString& password) const;
    // The same written to a file only its owner can read; returns the path.
    QString writeSettings(const QString& folder, const QString& name, const QString& text) const;
    // Database, User_Name and Password of the scenario's login user.
    void configure(TFDConnection& connection) const;
    // The environment of a program run with another role password.
    QProcessEnvironment environmentWithRolePassword(const QString& password) const;

    // The canary's rows, as the superuser reads them ("<sem tabela>" when
    // it is gone).
    QStringList canary() const;
    static QStringList intactCanary();

    void setUp();
    void tearDown();

private:
    std::unique_ptr<TestDatabase> database_;
    QString loginUser_;
    QString loginPassword_;
    QString rolePassword_;
    QString offlinePassword_;
    QString wrongLoginPassword_;
    QString wrongRolePassword_;
};

} // namespace r08::test::security

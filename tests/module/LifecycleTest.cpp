// The module's life in one process, as a host lives it: load, connect,
// report windows, LibExit, unload. One test, since the module starts once.
#include "r08.h"

#include "DateEdit.h"
#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "ModuleApplication.h"
#include "PesquisaGlobal7.h"
#include "Query.h"
#include "Field.h"
#include "PesquisaGlobal7Report.h"
#include "ReportExport.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ServerClock.h"
#include "SpeedButton.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace r08;
using module::ModuleApplication;

namespace {

// Counts the report windows ever shown and closes whatever modal window
// appears, as a user would.
class UserStandIn : public QObject {
public:
    UserStandIn()
    {
        qApp->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    messages << box->text();
                modal->close();
            }
        });
        timer_.start(50);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TF_RMapeamentoCamaraResfriamentoV6*>(watched))
            ++reportWindowsShown;
        return false;
    }

    int reportWindowsShown = 0;
    QStringList messages;

private:
    QTimer timer_;
};

// The company the module's session has selected.
int sessionCompany()
{
    TFDQuery query(nullptr, Global_Library->DBXConnection);
    query.sql().setText(QStringLiteral("SELECT ZELMO.PKG_ZELMO.GET_EMPRESA EMPRESA FROM DUAL"));
    query.open();
    return query.fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

QString callError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

TEST(ModuleLifecycle, FromLoadToUnload)
{
    test::TestDatabase db("lifecycle");

    // Load.
    ModuleApplication::start();
    ASSERT_NE(Global_Library, nullptr);
    ASSERT_NE(F_PesquisaGlobal7, nullptr);
    ASSERT_NE(F_PesquisaGlobal7Report, nullptr);
    EXPECT_FALSE(F_PesquisaGlobal7->isVisible());
    EXPECT_FALSE(F_PesquisaGlobal7Report->isVisible());
    EXPECT_FALSE(Global_Library->DBXConnection->connected()) << "nothing connects at load";
    EXPECT_EQ(FormatSettings::shortDateFormat(), "dd/mm/yyyy");

    // Connect and switch company.
    const QByteArray settings = db.settingsText("4").toLocal8Bit();
    DBSyncXE(nullptr, nullptr, settings.constData());
    EXPECT_TRUE(Global_Library->DBXConnection->connected());
    EXPECT_EQ(sessionCompany(), 4) << "the settings' company";
    SetEmpresa(6);
    EXPECT_EQ(sessionCompany(), 6);
    for (const double notANumber : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(callError([&] { SetEmpresa(notANumber); }).contains("empresa")) << notANumber;
    EXPECT_EQ(sessionCompany(), 6) << "a code that is no number is refused and changes nothing";

    UserStandIn user;
    const double server = GetDataHoraServidor(Global_Library->DBXConnection);

    // Modal, clocks 2 h 59 min apart: the window shows and is destroyed after.
    module::localClock = [&] { return server + (2 * 60 + 59) / 1440.0; };
    Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 1);
    EXPECT_EQ(user.reportWindowsShown, 1);
    EXPECT_EQ(F_RMapeamentoCamaraResfriamentoV6, nullptr);

    // Modal, clocks 3 h 01 min apart: the warning instead of the window.
    module::localClock = [&] { return server - (3 * 60 + 1) / 1440.0; };
    Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 1);
    EXPECT_EQ(user.reportWindowsShown, 1) << "the window is never shown";
    EXPECT_EQ(user.messages, QStringList({"Data/hora do servidor é muito diferente do computador local."}));

    // Modeless: no clock check, the window stays after it is closed.
    module::localClock = [] {
        ADD_FAILURE() << "a modeless window compares no clocks";
        return 0.0;
    };
    Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 0);
    QPointer<TF_RMapeamentoCamaraResfriamentoV6> modeless = F_RMapeamentoCamaraResfriamentoV6;
    ASSERT_TRUE(modeless);
    EXPECT_TRUE(modeless->isVisible());
    modeless->close();
    EXPECT_TRUE(modeless) << "closing only hides it";
    EXPECT_FALSE(modeless->isVisible());

    // LibExit from the host while the module is at work (from a timer the
    // host handles inside it) is refused: the work still uses what it frees.
    module::localClock = [&] { return server; };
    const QString busy = QStringLiteral("enquanto uma de suas janelas está em uso");
    QString insideModal;
    QTimer::singleShot(0, [&] { insideModal = callError([] { LibExit(); }); });
    Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 1);
    EXPECT_TRUE(insideModal.contains(busy)) << insideModal.toStdString();
    modeless->show();
    modeless->cxDateEditDataAbate->clear();
    QString overAMessage;
    QTimer::singleShot(0, [&] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        overAMessage = callError([] { LibExit(); });
    });
    modeless->B_Visualiza->click();  // no date: a message the user stand-in closes
    EXPECT_TRUE(overAMessage.contains(busy)) << overAMessage.toStdString();
    EXPECT_NE(Global_Library, nullptr);
    EXPECT_TRUE(modeless);
    modeless->close();

    // Modal without a server clock: the error reaches the host, no window.
    module::localClock = [&] { return server; };
    Global_Library->DBXConnection->close();
    EXPECT_FALSE(callError([] { Ex_F_RMapeamentoCamaraResfriamentoV6(nullptr, 1); }).isEmpty());
    EXPECT_EQ(user.reportWindowsShown, 4) << "no window was shown since the modal one and the modeless again";

    // A refused connection reaches the host as an error with the server's text.
    const QByteArray wrong = QByteArray(settings).replace(
        test::TestDatabase::loginPassword().toLocal8Bit(), "naoEstaSenha");
    const QString error = callError([&] { DBSyncXE(nullptr, nullptr, wrong.constData()); });
    EXPECT_TRUE(error.contains("password authentication failed")) << error.toStdString();
    EXPECT_FALSE(error.contains("naoEstaSenha"));

    // LibExit destroys the modeless windows (they hold the connection),
    // then frees the dialogs and the data module, once.
    LibExit();
    EXPECT_FALSE(modeless);
    EXPECT_EQ(F_PesquisaGlobal7, nullptr);
    EXPECT_EQ(F_PesquisaGlobal7Report, nullptr);
    EXPECT_EQ(Global_Library, nullptr);
    LibExit();
    EXPECT_TRUE(callError([&] { DBSyncXE(nullptr, nullptr, settings.constData()); }).contains("LibExit"));

    // Unload.
    ModuleApplication::unload();
}

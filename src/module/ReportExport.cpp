/*
 * Creates the report window and publishes it through the global F_RMapeamentoCamaraResfriamentoV6.
 * A modeless window goes to ModuleApplication to be kept until the library unloads. A modal one is
 * first checked against the clock: the server's time is compared with localClock, and the window
 * is shown through showModal only when they agree. On the modal path the window is destroyed, and
 * the global cleared, however the call ends.
 */
#include "ReportExport.h"

#include "FormatSettings.h"
#include "GlobalLibrary.h"
#include "MessageBoxes.h"
#include "ModuleApplication.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ServerClock.h"
#include "ShowModal.h"

#include <QDateTime>

#include <memory>

namespace r08::module {

std::function<double()> localClock = [] { return dateTimeToDays(QDateTime::currentDateTime()); };

bool clocksTooFarApart(double serverDays, double localDays)
{
    // A day count of 0.125 is 3 hours (24 × 0.125). The comparisons are strict, so server 100.0
    // and local 100.125 give 99.875 > 100.125 false and 100.125 < 100.125 false: the clocks agree.
    constexpr double kThreeHours = 0.125;
    return serverDays - kThreeHours > localDays || serverDays + kThreeHours < localDays;
}

namespace {

void showModalReport(TF_RMapeamentoCamaraResfriamentoV6* window)
{
    const double server = GetDataHoraServidor(Global_Library->DBXConnection);
    // On disagreement the window is never shown; the warning has no parent window.
    if (clocksTooFarApart(server, localClock())) {
        showMessage(nullptr, MessageKind::Warning,
                    QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    showModal(window);
}

} // namespace

void exportReport(bool modal)
{
    auto* window = new TF_RMapeamentoCamaraResfriamentoV6();
    F_RMapeamentoCamaraResfriamentoV6 = window;
    if (!modal) {
        ModuleApplication::adopt(window);
        window->show();
        return;
    }
    // The window is destroyed however the modal call ends.
    std::unique_ptr<TF_RMapeamentoCamaraResfriamentoV6> owner(window);
    // Declared after owner, so it is destroyed first: the global is cleared while the window still
    // exists. A reference already pointing at another window is left alone.
    struct ClearReference {
        ~ClearReference()
        {
            if (F_RMapeamentoCamaraResfriamentoV6 == window)
                F_RMapeamentoCamaraResfriamentoV6 = nullptr;
        }
        TF_RMapeamentoCamaraResfriamentoV6* window;
    } clear{window};
    showModalReport(window);
}

} // namespace r08::module

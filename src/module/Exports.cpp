// The functions the library exports (see include/r08.h). Each runs on the
// host's user-interface thread and lets a failure leave as
// std::runtime_error carrying the message.
#include "r08.h"

#include "ArchiveExport.h"
#include "GlobalLibrary.h"
#include "HostCall.h"
#include "ModuleApplication.h"
#include "ReportExport.h"
#include "SettingsText.h"

#include <QFile>

using namespace r08;
using r08::module::ModuleApplication;
using r08::module::asHostCall;

extern "C" {

R08_EXPORT void DBSyncXE(void*, void*, const char* settings)
{
    asHostCall([&] {
        // checkReady throws when the module could not start or has finished, so each call fails
        // with that reason before touching Global_Library.
        ModuleApplication::checkReady();
        // A null settings pointer is read as empty text; the connection opens only after the
        // settings are applied.
        module::applySettingsText(*Global_Library->DBXConnection, QByteArray(settings ? settings : ""));
        Global_Library->DBXConnection->open();
    });
}

R08_EXPORT void SetEmpresa(double codigo_empresa)
{
    asHostCall([&] {
        ModuleApplication::checkReady();
        Global_Library->SetEmpresa(codigo_empresa);
    });
}

R08_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV6(void*, unsigned char modal)
{
    asHostCall([&] {
        ModuleApplication::checkReady();
        // Any nonzero byte from the host means modal.
        module::exportReport(modal != 0);
    });
}

R08_EXPORT void Ex_VisualizaArquivoR08(const char* file_name)
{
    asHostCall([&] {
        ModuleApplication::checkReady();
        // decodeName turns the host's byte path into a QString with the file-system encoding.
        module::exportArchive(QFile::decodeName(file_name ? file_name : ""));
    });
}

R08_EXPORT void LibExit(void)
{
    asHostCall([] {
        // This call itself counts as one, so more than one means LibExit came from inside another
        // exported call.
        ModuleApplication::checkIdle(module::hostCallsRunning > 1);
        // Runs only when checkIdle did not throw, so no module window is modal.
        ModuleApplication::finish();
    });
}

} // extern "C"

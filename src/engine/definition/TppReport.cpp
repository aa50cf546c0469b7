/*
 * Sets up how a main report is output: a device type, limited to screen or printer, and a shared
 * print destination. print runs only for a printer device and hands the report to a ReportRun that
 * prints on that destination.
 */
#include "TppReport.h"

#include "Error.h"
#include "PageModel.h"
#include "PrintDestination.h"
#include "ReportRun.h"

namespace r08 {

TppReport::TppReport(QObject* parent) : TppCustomReport(parent) {}

TppReport::~TppReport() = default;

void TppReport::setDeviceType(const QString& deviceType)
{
    // The match ignores case and stores the constant itself, so "printer" becomes dtPrinter.
    if (deviceType.compare(dtScreen, Qt::CaseInsensitive) == 0)
        deviceType_ = dtScreen;
    else if (deviceType.compare(dtPrinter, Qt::CaseInsensitive) == 0)
        deviceType_ = dtPrinter;
    else
        throw Error(QStringLiteral("Dispositivo de saída desconhecido: '%1' (use \"Screen\" ou \"Printer\").")
                        .arg(deviceType));
}

void TppReport::setPrintDestination(std::shared_ptr<PrintDestination> destination)
{
    printDestination_ = std::move(destination);
}

std::shared_ptr<PrintDestination> TppReport::destinationToPrintOn() const
{
    if (!printDestination_)
        throw Error(QStringLiteral("O relatório não tem onde imprimir: nenhuma impressora ou arquivo foi indicado."));
    return printDestination_;
}

std::shared_ptr<const PageModel> TppReport::print()
{
    if (deviceType_ != dtPrinter)
        throw Error(QStringLiteral("O relatório na tela é gerado pela visualização que o mostra."));
    // Throws before any run starts when no destination is set; holding the shared pointer keeps
    // the destination alive during printing.
    const std::shared_ptr<PrintDestination> destination = destinationToPrintOn();
    return ReportRun(*this).printOn(*destination);
}

} // namespace r08

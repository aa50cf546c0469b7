#include "TppReport.h"

#include "Error.h"
#include "PageModel.h"
#include "PrinterOutput.h"
#include "ReportFill.h"


namespace r08 {

namespace {

// Clears the running flag and the status however a generation ends.
class GenerationScope {
public:
    explicit GenerationScope(TppReport& report, bool& printing)
        : report_(report)
        , printing_(printing)
    {
        if (printing_)
            throw Error(QStringLiteral("O relatório já está sendo gerado."));
        printing_ = true;
    }
    ~GenerationScope()
    {
        printing_ = false;
        report_.setStatus(QString());
    }
    GenerationScope(const GenerationScope&) = delete;
    GenerationScope& operator=(const GenerationScope&) = delete;

private:
    TppReport& report_;
    bool& printing_;
};

} // namespace

TppReport::TppReport(QObject* parent) : TppCustomReport(parent) {}

TppReport::~TppReport() = default;

void TppReport::setDeviceType(const QString& deviceType)
{
    if (deviceType.compare(dtScreen, Qt::CaseInsensitive) == 0)
        deviceType_ = dtScreen;
    else if (deviceType.compare(dtPrinter, Qt::CaseInsensitive) == 0)
        deviceType_ = dtPrinter;
    else
        throw Error(QStringLiteral("Dispositivo de saída desconhecido: '%1' (use \"Screen\" ou \"Printer\").")
                        .arg(deviceType));
}

void TppReport::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    Q_EMIT statusChange();
}

std::shared_ptr<const PageModel> TppReport::generate()
{
    GenerationScope scope(*this, printing_);
    return fillReport(*this);
}

void TppReport::printToDevices()
{
    std::shared_ptr<const PageModel> pages;
    {
        GenerationScope scope(*this, printing_);  // refuses a second generation
        cancelRequested_ = false;
        try {
            pages = fillReport(*this, [this](const std::shared_ptr<const PageModel>& soFar) {
                fillingPages_ = soFar;
                Q_EMIT pageFilled();
                return !cancelRequested_;
            });
        } catch (...) {
            const bool announced = fillingPages_ != nullptr;
            fillingPages_.reset();
            if (announced)
                Q_EMIT generationFailed();
            throw;
        }
        fillingPages_.reset();
    }
    pageModel_ = std::move(pages);
    Q_EMIT pagesReady();
}

void TppReport::cancel()
{
    if (fillingPages_)
        cancelRequested_ = true;
}

void TppReport::print()
{
    if (deviceType_ == dtPrinter)
        printOnPrinter();
    else
        printToDevices();
}

void TppReport::setPrintDestination(std::shared_ptr<PrintDestination> destination)
{
    printDestination_ = std::move(destination);
}

void TppReport::printOnPrinter()
{
    if (!printDestination_)
        throw Error(QStringLiteral("O relatório não tem onde imprimir: nenhuma impressora ou arquivo foi indicado."));
    // Held until the job ends: a handler that links another destination
    // while the pages fill must not take the printer away.
    const std::shared_ptr<PrintDestination> destination = printDestination_;
    QPrinter* printer = destination->printerFor(documentName_);
    if (!printer)
        return;  // the user declined to print
    try {
        std::shared_ptr<const PageModel> pages = generate();
        printedPages_ = pages;
        GenerationScope scope(*this, printing_);
        printPages(*pages, *printer, [this](int page, int lastPage) {
            setStatus(QStringLiteral("Imprimindo página %1 de %2...").arg(page).arg(lastPage));
        });
    } catch (...) {
        destination->jobEnded(false);
        throw;
    }
    destination->jobEnded(true);
}

} // namespace r08

#pragma once

#include "TppCustomReport.h"
#include "TppTypes.h"

#include <QString>

#include <memory>

namespace r08 {

class PageModel;
class PrintDestination;

// The main report: generates its pages on the chosen device.
//
// Generation fills a page model (pages of primitives in millimetres) and
// hands it to the device: linked viewers for "Screen", the printer its print
// destination gives for "Printer". Every generation runs every event again:
// the report's BeforePrint once, then each band's BeforePrint as the band is
// laid out. Errors raised by handlers leave print()/printToDevices()
// unchanged; the devices keep what they showed before.
//
// Printing on "Printer" goes where the linked print destination says
// (PrintDestination in PrinterOutput.h):
//
//     report.setPrintDestination(PrintDestination::pdfFile(fileName));  // no question asked
//     report.setPrintDestination(PrintDestination::printer(printer));   // a QPrinter, as set up
//     report.setPrintDestination(std::make_shared<PrintDialogDestination>(window));  // forms: asks
//
// The preview window asks with the print dialog over itself when the report
// has no destination of its own.
class TppReport : public TppCustomReport {
    Q_OBJECT
public:
    static inline const QString dtScreen = QStringLiteral("Screen");
    static inline const QString dtPrinter = QStringLiteral("Printer");

    explicit TppReport(QObject* parent = nullptr);
    ~TppReport() override;

    // "Screen" or "Printer"; anything else is refused with an error.
    const QString& deviceType() const { return deviceType_; }
    void setDeviceType(const QString& deviceType);

    // Fires once at the start of each generation.
    const TNotifyEvent& beforePrint() const { return beforePrint_; }
    void setBeforePrint(TNotifyEvent handler) { beforePrint_ = std::move(handler); }

    // Name of the print job and of the PDF's title.
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }

    // Where print() on "Printer" goes; none at first. The destination is
    // asked for the printer before the pages are generated: when it gives
    // none (the user cancelled), nothing is generated or printed. The
    // printer's page range (from/to page) is honoured.
    const std::shared_ptr<PrintDestination>& printDestination() const { return printDestination_; }
    void setPrintDestination(std::shared_ptr<PrintDestination> destination);

    // Generates the report on its device type: "Screen" fills the linked
    // viewers (as printToDevices), "Printer" prints on the print
    // destination; printing without one is an error.
    void print();
    // Generates the report into the devices linked to it (viewers). Each
    // page is announced as it is filled (pageFilled, fillingPages()); a
    // viewer may process events then, and cancel() stops the generation at
    // the end of that page: the pages so far become pageModel(), marked
    // incomplete.
    void printToDevices();
    // Asks the generation into devices under way to stop; nothing otherwise.
    void cancel();
    // Generates the pages without handing them to any device.
    std::shared_ptr<const PageModel> generate();

    // True while a generation runs.
    bool printing() const { return printing_; }
    // The pages filled so far while a generation into devices runs (the
    // last one complete); empty otherwise.
    std::shared_ptr<const PageModel> fillingPages() const { return fillingPages_; }
    // Progress while pages fill or print; empty when idle.
    const QString& status() const { return status_; }
    // Pages of the last generation into devices (empty before the first).
    std::shared_ptr<const PageModel> pageModel() const { return pageModel_; }
    // Pages of the last generation sent to a printer (empty before the
    // first); what the viewers show stays in pageModel().
    std::shared_ptr<const PageModel> printedPages() const { return printedPages_; }

    // Used by the fill; reports progress.
    void setStatus(const QString& status);

Q_SIGNALS:
    // The status text changed (progress while generating or printing).
    void statusChange();
    // printToDevices() finished (or was cancelled): linked devices show
    // pageModel().
    void pagesReady();
    // printToDevices() completed one more page: fillingPages() holds it.
    void pageFilled();
    // printToDevices() failed after announcing pages: linked devices go
    // back to pageModel().
    void generationFailed();

private:
    void printOnPrinter();

    QString deviceType_ = dtScreen;
    TNotifyEvent beforePrint_;
    QString documentName_;
    std::shared_ptr<PrintDestination> printDestination_;
    bool printing_ = false;
    bool cancelRequested_ = false;
    QString status_;
    std::shared_ptr<const PageModel> pageModel_;
    std::shared_ptr<const PageModel> printedPages_;
    std::shared_ptr<const PageModel> fillingPages_;
};

} // namespace r08

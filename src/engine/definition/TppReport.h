#pragma once

#include "TppCustomReport.h"
#include "TppTypes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QPrinter;


namespace r08 {

namespace engine {
class PageModel;
}

// The main report: generates its pages on the chosen device.
//
// Generation fills a page model (pages of primitives in millimetres) and
// hands it to the device: linked viewers for "Screen", a QPrinter for
// "Printer". Every generation runs every event again: the report's
// BeforePrint once, then each band's BeforePrint as the band is laid out.
// Errors raised by handlers leave print()/printToDevices() unchanged; the
// devices keep what they showed before.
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

    // Printing. With a printer or an output file set, print() on "Printer"
    // uses it without asking anything. Otherwise, when showPrintDialog is
    // on, a print dialog asks for the printer (offering a PDF file when
    // allowPrintToFile is on); a cancelled dialog prints nothing. The
    // printer's page range (from/to page) is honoured.
    bool showPrintDialog() const { return showPrintDialog_; }
    void setShowPrintDialog(bool on) { showPrintDialog_ = on; }
    bool allowPrintToFile() const { return allowPrintToFile_; }
    void setAllowPrintToFile(bool on) { allowPrintToFile_ = on; }
    QPrinter* printer() const { return printer_; }
    void setPrinter(QPrinter* printer) { printer_ = printer; }  // not owned
    const QString& outputFileName() const { return outputFileName_; }
    void setOutputFileName(const QString& pdfFileName) { outputFileName_ = pdfFileName; }
    QWidget* dialogParent() const { return dialogParent_; }
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }

    // Generates the report on its device type: "Screen" fills the linked
    // viewers (as printToDevices), "Printer" prints.
    void print();
    // Generates the report into the devices linked to it (viewers).
    void printToDevices();
    // Generates the pages without handing them to any device.
    std::shared_ptr<const engine::PageModel> generate();

    // True while a generation runs.
    bool printing() const { return printing_; }
    // Progress while pages fill or print; empty when idle.
    const QString& status() const { return status_; }
    // Pages of the last generation into devices (empty before the first).
    std::shared_ptr<const engine::PageModel> pageModel() const { return pageModel_; }
    // Pages of the last generation sent to a printer (empty before the
    // first); what the viewers show stays in pageModel().
    std::shared_ptr<const engine::PageModel> printedPages() const { return printedPages_; }

    // Used by the fill; reports progress.
    void setStatus(const QString& status);

Q_SIGNALS:
    // The status text changed (progress while generating or printing).
    void statusChange();
    // printToDevices() finished: linked devices show pageModel().
    void pagesReady();

private:
    void printOnPrinter();
    QPrinter* choosePrinter(std::unique_ptr<QPrinter>& owned);

    QString deviceType_ = dtScreen;
    TNotifyEvent beforePrint_;
    QString documentName_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = true;
    QPrinter* printer_ = nullptr;
    QString outputFileName_;
    QPointer<QWidget> dialogParent_;
    bool printing_ = false;
    QString status_;
    std::shared_ptr<const engine::PageModel> pageModel_;
    std::shared_ptr<const engine::PageModel> printedPages_;
};

} // namespace r08

#pragma once

#include "Events.h"

#include <QDialog>
#include <QPointer>

#include <exception>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace r08 {

class PrintDestination;
class ReportRun;
class TNumEdit;
class TSpeedButton;
class TToolBar;
class TToolStrip;
class TppReport;
class TppViewer;

// Shows a generated report page by page: first, previous, next and last
// page, a box in which a page number is typed, a zoom list, printing and
// closing; the status line shows the report's progress and the page shown.
//
// A caller creates one window per preview, hands it the report through
// Execute (modal; returns when the user closes the window) and releases it.
// The report is generated once per showing, as the page box first receives
// the focus when the window opens: the window starts a run of it, which
// fills from the event loop while the viewer follows it. Its pages show as
// they are filled, and the window answers meanwhile: paging goes through
// the pages so far, printing waits for the last page, and the cancel button
// or Esc stops the generation (closing the window stops it too); the pages
// so far stay, marked incomplete, and cannot be printed.
//
// It shows a report archive too (ExecuteArchive): the pages it holds, as
// they were printed, never generated again.
class TCF_Preview7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview7(QWidget* parent = nullptr);
    ~TCF_Preview7() override;

    // Links Report to the viewer and shows the window modally. An error
    // raised while the report is generated for the screen closes the window
    // and leaves Execute with that error. Printing from the window prints
    // on the report's print destination; a report without one asks with
    // the print dialog over this window (PrintDialogDestination), and is
    // left without one again when the window closes.
    void Execute(TppReport& Report);

    // Shows the pages of a report archive (.r08a) modally, exactly as they
    // were generated: nothing is generated again. The title names the file
    // and the run the archive describes. Printing prints those pages, or
    // saves them to a PDF or another archive, through the print dialog over
    // this window. Throws before anything shows when the file is not a
    // whole, unaltered archive, naming what is wrong.
    void ExecuteArchive(const QString& FileName);

    // Esc (and any rejection) while the pages fill stops the generation and
    // leaves the window open with the pages so far; otherwise it closes.
    void reject() override;

    TToolBar* ToolBar1;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Cancela;
    QWidget* ToolButton7;
    QWidget* Panel4;
    QFrame* Panel2;
    QLabel* Label2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label3;
    QComboBox* AdrockComboBox1;
    TppViewer* ppViewer1;
    QWidget* Panel1;
    QLabel* L_Status;

    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* N3;
    QAction* Sair1;

    // The report has been generated into the viewer since the window was
    // last shown (its run is over: whole, cancelled or failed).
    bool Executed = false;

    void FormShow(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void AdrockComboBox1Change(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (TCF_Preview7::*)(QObject*);

    void handle(Handler handler, QObject* sender);
    void buildToolBar();
    void buildPageGroup(QWidget* parent);
    void buildZoomGroup(QWidget* parent);
    void buildViewer();
    void buildStatusLine();
    void buildPopupMenu();
    void bindEvents();
    void generateOnce();
    void generationFinished();
    bool generating() const;
    void updateCommands();
    void scrollVertically(int steps);
    void scrollHorizontally(int steps);
    int pageBottom() const;

    TToolStrip* toolStrip_ = nullptr;
    std::unique_ptr<ReportRun> run_;
    std::exception_ptr generationError_;
    // Where the pages of an archive shown print; none for a report.
    std::shared_ptr<PrintDestination> archiveDestination_;
    QString archiveName_;
};

// The preview window that exists at the moment (one at a time), or none.
extern QPointer<TCF_Preview7> CF_Preview7;

} // namespace r08

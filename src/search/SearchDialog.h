#pragma once

#include "SearchCondition.h"

#include <QDialog>
#include <QVariant>

#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QAction;
class QRadioButton;
class QVBoxLayout;

namespace r08 {

class TClientDataSet;
class TDataSetProvider;
class TDataSource;
class TFDConnection;
class TFDQuery;
class TSpeedButton;
class TToolBar;

// What the two search dialogs share: a modal dialog that runs a caller's
// statement on a connection, shows its rows and narrows them by a condition
// on one column. It is made of
//
// - the white tool-bar strip with "&OK", "&Cancela" and "&Localizar" (and the
//   hidden "&Tabela");
// - the search panel: the searchable columns, the operators, the search box
//   and the case options;
// - the dataset chain query -> dspMain -> cdsMain -> DataSource1 that holds
//   every row in memory;
// - the window's menu (F3 searches, Enter confirms, Esc cancels) and the
//   search box's menu (Enter searches);
//
// and a place below the panel where each dialog puts the control that shows
// the rows.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    ~SearchDialog() override;

    // The tool-bar strip.
    QWidget* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QWidget* Panel_TopToolBar;
    TToolBar* ToolBar2;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    QWidget* ToolButton2;
    QWidget* Panel2;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;

    // The search panel.
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // The rows.
    TFDQuery* query;
    TDataSetProvider* dspMain;
    TClientDataSet* cdsMain;
    TDataSource* DataSource1;

    // The window's menu and the search box's menu.
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* N1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    // Kept for callers; the dialogs do not act on them.
    bool WordSearch = false;
    QWidget* TableForm = nullptr;
    // What the next showing focuses: 1 the search box, anything else the rows.
    int Tag = 0;

    // The condition for an operator name and a search value.
    QString Predicado(const QString& operador, const QString& valor) const;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

protected:
    // Widths of the two lists and the search box in the search panel.
    struct PanelWidths {
        int columns;
        int operators;
        int searchBox;
    };

    SearchDialog(TFDConnection* connection, QSize clientSize, int searchPanelHeight, PanelWidths widths,
                 QWidget* parent);

    // The search itself (B_LocalizaClick).
    virtual void search() = 0;
    // The control that shows the rows.
    virtual QWidget* rowsControl() const = 0;
    // Runs once the dialog is on screen, before the user can act (the show
    // handler); it may close the dialog at once.
    virtual void shown() = 0;

    // Puts a control below the search panel, taking the room left.
    void addBelowPanel(QWidget* control, int stretch);

    search::CaseOption caseOption() const;
    // The WHERE line for the chosen column, operator, case option and the
    // text in the search box.
    QString searchCondition() const;
    // Closes and reopens cdsMain under the hourglass cursor (restored also
    // when the reopening fails).
    void reopenRows();
    // After a search: one row confirms the dialog; two or more put the
    // cursor on the first.
    void confirmOneRowOrGoFirst();
    // The 1-based entry of a list to preselect (none when out of range).
    static void preselect(QComboBox* list, const QVariant& position);
    // The search box with its text selected when Tag is 1, else the rows.
    void focusSearchBoxOrRows();

    // Shows the dialog application-modal, runs the show handler, and
    // returns once it closes: true when it closed with OK.
    bool showModal();

    // Runs an event handler; an error it raises goes to the error box.
    void handle(const std::function<void()>& handler);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBarStrip();
    void buildSearchPanel(int height, PanelWidths widths);
    void buildDataSetChain(TFDConnection* connection);
    void buildMenus();
    void connectHandlers();

    QVBoxLayout* layout_;
    bool placed_ = false;
};

} // namespace r08

#pragma once

#include "PrintForm.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace r08 {

class ReportDataSets;
class ReportLayout;
class TClientDataSet;
class TDataSetProvider;
class TDataSource;
class TDateEdit;
class TDBLookupComboBox;
class TFDConnection;
class TFDQuery;
class TppReport;

// The report window "R08 - Mapeamento de Câmaras de Resfriamento": the
// filters of the chilling-chamber mapping (production line, slaughter date,
// lists of destinations, lots and chambers typed one per line or picked,
// two switches), the run that stages them and previews or prints the report
// `ppRel`, and the band handlers that adjust the report while it prints.
//
// Both tool-bar buttons run B_VisualizaClick; the clicked button decides
// between the preview and the printer.
class TF_RMapeamentoCamaraResfriamentoV6 : public TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RMapeamentoCamaraResfriamentoV6(QWidget* parent = nullptr);
    ~TF_RMapeamentoCamaraResfriamentoV6() override;

    // Filter panel, in tab order.
    QLabel* Label1;
    TDBLookupComboBox* DBLookupComboBoxLinha;
    QLabel* Label2;
    TDateEdit* cxDateEditDataAbate;
    QLabel* lblDestino;
    QPlainTextEdit* edtDestinos;
    TSpeedButton* b_pesquisaDestino;
    QLabel* lblDestinos;
    QLabel* lblLote;
    QPlainTextEdit* edtLote;
    TSpeedButton* btnLote;
    QLabel* txtLote;
    QLabel* lblCamara;
    QPlainTextEdit* edtCamara;
    TSpeedButton* btnCamara;
    QLabel* txtCamara;
    QCheckBox* chkExibirConformePara;
    QCheckBox* chkExibirAssinatura;

    // The production lines the lookup offers.
    TFDQuery* Q_LinhaProducao;
    TDataSetProvider* dsp_LinhaProducao;
    TClientDataSet* cds_LinhaProducao;
    TDataSource* ds_LinhaProducao;

    // The report's seven dataset chains and the report itself.
    ReportDataSets* DataSets;
    ReportLayout* Layout;
    TppReport* ppRel;

    // State of the filters and of the report being printed.
    bool ImprimiDataEmissao = false;
    int considerar_carcaca_A_AB = 0;
    qint16 filtrarProcedencia = 0;
    qint16 filtrarLote = 0;
    QString listaProcedenciaFiltro;
    QString listaLoteFiltro;
    // The chamber whose lots and sides are loaded; none at the start of a run
    // (0 is an identifier like any other, not "none").
    std::optional<int> vidCamara;
    QString sqlResumoOriginal;

    // Filter panel.
    void FormShow(QObject* Sender);
    void DBLookupComboBoxLinhaCloseUp(QObject* Sender);
    void edtDestinosExit(QObject* Sender);
    void edtLoteExit(QObject* Sender);
    void edtCamaraExit(QObject* Sender);
    void CarregaFiltroProcedencia();
    void CarregaFiltroLote();

    // The run, bound to both tool-bar buttons.
    void B_VisualizaClick(QObject* Sender) override;

    // Band handlers.
    void ppRelBeforePrint(QObject* Sender);
    void ppHeaderBand2BeforePrint(QObject* Sender);
    void ppGroupHeaderBand2BeforePrint(QObject* Sender);
    void ppDetailBand3BeforePrint(QObject* Sender);
    void ppDetailBand6BeforePrint(QObject* Sender);
    void ppSummaryBand4BeforePrint(QObject* Sender);
    void ppSummaryBand5BeforePrint(QObject* Sender);

    // Pick lists (button or F3 in the memo).
    void b_pesquisaDestinoClick(QObject* Sender);
    void btnLoteClick(QObject* Sender);
    void btnCamaraClick(QObject* Sender);
    void edtDestinosKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtLoteKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtCamaraKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

Q_SIGNALS:
    // A chamber's lots and sides are about to be loaded while the report
    // fills (for progress displays); `camara` is its number and description.
    void chamberLoading(const QString& camara);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilterPanel();
    void buildLineChain();
    void bindReportEvents();
    QPlainTextEdit* addMemo(const char* name, int top);
    TSpeedButton* addPickButton(const char* name, int left, int top, int height);
    QLabel* addListLabel(const char* name, int top);
    void refreshListLabel(QPlainTextEdit* memo, QLabel* label, const QString& whenBlank);
    void readCompanySwitches(bool withSidesSwitch);
    void restoreLostSession();

    // The pick lists, step by step.
    double chosenLineCompany() const;
    void pickInto(QPlainTextEdit* memo, int chave, const QVariantList& memoCodes, const QString& searchSql,
                  void (TF_RMapeamentoCamaraResfriamentoV6::*exitHandler)(QObject*));

    // The run, step by step.
    void requireLineAndDate() const;
    // Stages the chamber lines under key 1 and returns them as integers:
    // the summary's chamber condition is written from these numbers only.
    std::vector<int> stageChambers();
    static QString joinedFilterText(const QString& soFar, const QString& line);
    void showSwitchedRegions();
    void output(QObject* Sender);
    void requireStagedSession();

    TFDConnection* connection_;
    // FormShow has run: it belongs to the window's first showing.
    bool filtersLoaded_ = false;
    // The once-only mark of the logo: read at most once per window.
    bool logoRead_ = false;
    // The chamber whose side list has printed in this generation.
    std::optional<int> listedCamara_;
    // Generations begun on the filters the last run staged (its own, then
    // the prints from its preview).
    int runsOnStaging_ = 0;
    // The session that staged them.
    quint64 stagingSession_ = 0;
};

// The window the last report export created.
extern TF_RMapeamentoCamaraResfriamentoV6* F_RMapeamentoCamaraResfriamentoV6;

} // namespace r08

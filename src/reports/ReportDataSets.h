#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace r08 {

class ChamberRows;
class RowStream;
struct StagingRow;
class TClientDataSet;
class TDataSetProvider;
class TDataSource;
class TFDConnection;
class TFDQuery;

// What a run of the report asks for: the line, the slaughter date and the
// two 0/1 switches that say whether destinations (key 3) and lots (key 4)
// are staged.
struct ReportRunParameters {
    double idLinhaProducao = 0;
    QDate dataAbate;
    int filtrarProcedencia = 0;
    int filtrarLote = 0;
};

// The seven report dataset chains of the chamber-mapping window (query ->
// provider -> client dataset -> data source) and the schedule on which they
// open. The window owns one; the report engine reads the client datasets.
//
// All chains start closed. Each opening closes the client dataset first and
// fetches every row; a failed opening leaves it closed and raises the
// server's error. The queries read the staging rows written earlier on the
// same connection.
class ReportDataSets : public QObject {
    Q_OBJECT
public:
    explicit ReportDataSets(TFDConnection* connection, QObject* parent = nullptr);
    ~ReportDataSets() override;
    ReportDataSets(const ReportDataSets&) = delete;
    ReportDataSets& operator=(const ReportDataSets&) = delete;

    // Main: one row per chilling chamber and closing date.
    TFDQuery* Q_Relatorio;
    TDataSetProvider* dsp_Relatorio;
    TClientDataSet* cds_Relatorio;
    TDataSource* DS_Relatorio;
    // Sides of one chamber.
    TFDQuery* Q_Classificado;
    TDataSetProvider* dsp_classificado;
    TClientDataSet* cds_classificado;
    TDataSource* DS_Classificado;
    // Summary of the day.
    TFDQuery* Q_Resumo;
    TDataSetProvider* dsp_resumo;
    TClientDataSet* cds_Resumo;
    TDataSource* Ds_Resumo;
    // Lots of one chamber.
    TFDQuery* Q_Lotes;
    TDataSetProvider* Dsp_Lotes;
    TClientDataSet* cds_lotes;
    TDataSource* ds_lotes;
    // Legends.
    TFDQuery* Q_Legenda;
    TDataSetProvider* dsp_Legenda;
    TClientDataSet* cds_Legenda;
    TDataSource* DS_LEgenda;
    TFDQuery* Q_LegendaAnomallias;
    TDataSetProvider* dsp_LegendaAnomallias;
    TClientDataSet* cds_LegendaAnomalias;
    TDataSource* DS_LegendaAnomallias;
    TFDQuery* Q_ConformePara;
    TDataSetProvider* dsp_ConformePara;
    TClientDataSet* cds_ConformePara;
    TDataSource* ds_ConformePara;

    // Opens cds_Relatorio for a run and remembers the run's parameters for
    // the per-chamber datasets.
    void openMain(const ReportRunParameters& run);

    // Sets Q_Resumo up for the run and closes cds_Resumo: the text is first
    // restored from `sqlResumoOriginal` (the designed text, so replacements
    // never pile up from run to run); when `camaras` (the chamber codes the
    // user typed) is not empty, the chamber placeholder of every line is
    // replaced with a condition on those codes.
    void setUpSummary(const QString& sqlResumoOriginal, const std::vector<int>& camaras,
                      const ReportRunParameters& run);
    // Opens cds_Resumo as set up, unless it is open already (the report is
    // generated again, to print from the preview, within one run). Nothing
    // reads the summary before the report's summary band, so the report
    // opens it there at the latest: the first page does not wait for it.
    // The server has prepared it meanwhile (see openChamber).
    void openSummary();

    // A factory of second sessions like the main one (the session layer's
    // TGlobal_Library::openSecondSession). With one, the summary and the
    // legends of a generation are read on a second session, beside the
    // chambers' rows on the main one: the server prepares both at once. The
    // second session stages the run's filters as the main one holds them,
    // and the legends' codes. Without one (or when it cannot be opened) the
    // main session reads them after the chambers' rows.
    void setSecondSession(std::function<std::unique_ptr<TFDConnection>()> open);

    // Loads the lots and then the sides of the chamber of cds_Relatorio's
    // current row, unless that chamber is `vidCamara` (already loaded; empty
    // when none is); afterwards `vidCamara` names it. The line, date and switches are those
    // cds_Relatorio was opened with. Returns whether the datasets were
    // reopened.
    //
    // The first chamber of a generation is read by its own two queries
    // (Q_Lotes, Q_Classificado), so that the first page comes at once. Once
    // it is out (the first chamber's header repeated on its next page, or
    // the second chamber) the lots and the sides of every chamber are asked
    // for by one query
    // each (Q_LotesCamaras, Q_ClassificadoCamaras), and the summary when it
    // is not open yet: the server prepares them while the pages are laid
    // out, and each chamber takes its rows from them when the report
    // reaches it. A chamber that comes back (the main dataset lists it again
    // after another one) is read by its own queries again. Each chamber also
    // lets the summary's work go on: once its rows are in, the legends'
    // codes are staged and the legends asked for.
    bool openChamber(std::optional<int>& vidCamara);
    // The chamber's header prints again on a continuation page: the work
    // sent ahead goes on (see openChamber).
    void chamberContinues();
    // A generation of the report begins, or is over (done, cancelled or
    // failed): what the last one asked the server for and did not read is
    // dropped, and the server stops working on it.
    void beginGeneration();
    void endGeneration();

    // Restages the legend keys from cds_Resumo (CarregaLegendas) and reopens
    // the three legend datasets, in order; what the second session staged
    // and asked for meanwhile, when it did.
    void openLegends();

    // The parameters of the last openMain.
    const ReportRunParameters& runParameters() const { return run_; }

private:
    // The lots and sides of the run's chambers, as they come.
    struct ChamberSets;
    struct SideWork;

    void setRunParameters(TFDQuery& query, const ReportRunParameters& run) const;
    void reopenChamber(TFDQuery& query, TClientDataSet& client, int idCamara);
    void reopen(TClientDataSet& client, TFDQuery& query, ChamberRows& sets, int idCamara);
    void sendChamberSets(int firstChamber);
    std::vector<StagingRow> runFilters() const;
    void startSideWork(const std::vector<StagingRow>& filters);
    void moveSideWorkOn(bool wait);
    std::vector<std::pair<TFDQuery*, TClientDataSet*>> legendChains() const;

    TFDConnection* connection_;
    ReportRunParameters run_;
    std::unique_ptr<TFDQuery> lotesCamaras_;
    std::unique_ptr<TFDQuery> classificadoCamaras_;
    std::unique_ptr<ChamberSets> chamberSets_;
    // The summary's rows, sent for and not read yet.
    std::shared_ptr<RowStream> summary_;
    std::function<std::unique_ptr<TFDConnection>()> openSecondSession_;
    std::unique_ptr<SideWork> side_;
    // The chamber read by its own queries in this generation, none before it.
    std::optional<int> firstChamber_;
    // The summary is set up for the run opened last.
    bool summarySetUp_ = false;
};

} // namespace r08

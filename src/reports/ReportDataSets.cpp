#include "ReportDataSets.h"

#include "ChamberRows.h"
#include "ClientDataSet.h"
#include "DataSetProvider.h"
#include "DataSource.h"
#include "Field.h"
#include "LegendStaging.h"
#include "Query.h"
#include "ReportQueries.h"
#include "ServerSession.h"
#include "TextReplacement.h"

namespace r08 {

namespace {

// Makes the four objects of one chain, named as the window names them.
template <typename Q, typename P, typename C, typename D>
void makeChain(QObject* owner, TFDConnection* connection, const QString& text,
               Q*& query, const char* queryName, P*& provider, const char* providerName,
               C*& client, const char* clientName, D*& source, const char* sourceName)
{
    query = new TFDQuery(owner, connection);
    query->setObjectName(QLatin1String(queryName));
    query->sql().setText(text);
    provider = new TDataSetProvider(owner);
    provider->setObjectName(QLatin1String(providerName));
    provider->setDataSet(query);
    client = new TClientDataSet(owner);
    client->setObjectName(QLatin1String(clientName));
    client->setProviderName(provider->objectName());
    client->setProvider(provider);
    source = new TDataSource(owner, client);
    source->setObjectName(QLatin1String(sourceName));
}

} // namespace

struct ReportDataSets::ChamberSets {
    ChamberRows lotes;
    ChamberRows classificado;
};

ReportDataSets::ReportDataSets(TFDConnection* connection, QObject* parent)
    : QObject(parent)
    , connection_(connection)
    , lotesCamaras_(std::make_unique<TFDQuery>(nullptr, connection))
    , classificadoCamaras_(std::make_unique<TFDQuery>(nullptr, connection))
{
    lotesCamaras_->sql().setText(report_sql::lotesCamaras());
    classificadoCamaras_->sql().setText(report_sql::classificadoCamaras());
    makeChain(this, connection, report_sql::relatorio(), Q_Relatorio, "Q_Relatorio", dsp_Relatorio,
              "dsp_Relatorio", cds_Relatorio, "cds_Relatorio", DS_Relatorio, "DS_Relatorio");
    makeChain(this, connection, report_sql::classificado(), Q_Classificado, "Q_Classificado",
              dsp_classificado, "dsp_classificado", cds_classificado, "cds_classificado",
              DS_Classificado, "DS_Classificado");
    makeChain(this, connection, report_sql::resumo(), Q_Resumo, "Q_Resumo", dsp_resumo, "dsp_resumo",
              cds_Resumo, "cds_Resumo", Ds_Resumo, "Ds_Resumo");
    makeChain(this, connection, report_sql::lotes(), Q_Lotes, "Q_Lotes", Dsp_Lotes, "Dsp_Lotes",
              cds_lotes, "cds_lotes", ds_lotes, "ds_lotes");
    makeChain(this, connection, report_sql::legenda(), Q_Legenda, "Q_Legenda", dsp_Legenda,
              "dsp_Legenda", cds_Legenda, "cds_Legenda", DS_LEgenda, "DS_LEgenda");
    makeChain(this, connection, report_sql::legendaAnomallias(), Q_LegendaAnomallias,
              "Q_LegendaAnomallias", dsp_LegendaAnomallias, "dsp_LegendaAnomallias",
              cds_LegendaAnomalias, "cds_LegendaAnomalias", DS_LegendaAnomallias, "DS_LegendaAnomallias");
    makeChain(this, connection, report_sql::conformePara(), Q_ConformePara, "Q_ConformePara",
              dsp_ConformePara, "dsp_ConformePara", cds_ConformePara, "cds_ConformePara",
              ds_ConformePara, "ds_ConformePara");
}

ReportDataSets::~ReportDataSets() = default;

void ReportDataSets::setRunParameters(TFDQuery& query, const ReportRunParameters& run) const
{
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(run.idLinhaProducao);
    query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(run.dataAbate);
    query.paramByName(QStringLiteral("filtrarProcedencia")).setAsFloat(run.filtrarProcedencia);
    query.paramByName(QStringLiteral("FILTRARLOTE")).setAsFloat(run.filtrarLote);
}

void ReportDataSets::openMain(const ReportRunParameters& run)
{
    cds_Relatorio->close();
    setRunParameters(*Q_Relatorio, run);
    run_ = run;
    summarySetUp_ = false;
    cds_Relatorio->open();
}

void ReportDataSets::setUpSummary(const QString& sqlResumoOriginal, const std::vector<int>& camaras,
                                  const ReportRunParameters& run)
{
    cds_Resumo->close();
    Q_Resumo->sql().clear();
    Q_Resumo->sql().setText(sqlResumoOriginal);
    if (!camaras.empty())
        SubstituiNoSQL(*Q_Resumo, report_sql::kChamberPlaceholder, report_sql::chamberCondition(camaras));
    setRunParameters(*Q_Resumo, run);
    summarySetUp_ = true;
}

void ReportDataSets::openSummary()
{
    if (!cds_Resumo->active())
        cds_Resumo->open();
}

// A chamber's own two queries are planned anew for each chamber on
// purpose: one plan made for any chamber, line, date and switches (a
// prepared statement's generic plan) ran them about 2.5 times slower on a
// day of 4,000 carcasses, and planning them costs little next to running
// them.
//
// The run's date, not the row's (the date of the row's lot), restricts the
// chamber's carcasses: a lot dated another day must not bring that day's
// carcasses into this day's report.
bool ReportDataSets::openChamber(int& vidCamara)
{
    const int idCamara = cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asInteger();
    if (idCamara == vidCamara)
        return false;
    if (chamberSets_) {
        reopen(*cds_lotes, *Q_Lotes, chamberSets_->lotes, idCamara);
        reopen(*cds_classificado, *Q_Classificado, chamberSets_->classificado, idCamara);
    } else {
        reopenChamber(*Q_Lotes, *cds_lotes, idCamara);
        reopenChamber(*Q_Classificado, *cds_classificado, idCamara);
        sendChamberSets(idCamara);
    }
    vidCamara = idCamara;
    return true;
}

void ReportDataSets::reopenChamber(TFDQuery& query, TClientDataSet& client, int idCamara)
{
    client.close();
    query.paramByName(QStringLiteral("ID_CAMARA")).setAsFloat(idCamara);
    setRunParameters(query, run_);
    client.open();
}

void ReportDataSets::reopen(TClientDataSet& client, TFDQuery& query, ChamberRows& sets, int idCamara)
{
    client.close();
    std::optional<RowSet> rows = sets.take(idCamara);
    if (rows)
        client.openWith(std::move(*rows));
    else
        reopenChamber(query, client, idCamara);
}

void ReportDataSets::sendChamberSets(int firstChamber)
{
    setRunParameters(*lotesCamaras_, run_);
    setRunParameters(*classificadoCamaras_, run_);
    chamberSets_ = std::make_unique<ChamberSets>(ChamberSets{ChamberRows(lotesCamaras_->openStream(false)),
                                                             ChamberRows(classificadoCamaras_->openStream(true))});
    chamberSets_->lotes.skip(firstChamber);
    chamberSets_->classificado.skip(firstChamber);
    if (summarySetUp_ && !cds_Resumo->active())
        Q_Resumo->sendAhead();
}

void ReportDataSets::beginGeneration() { endGeneration(); }

void ReportDataSets::endGeneration()
{
    chamberSets_.reset();
    if (connection_ && connection_->connected())
        connection_->session().abandonSent();
}

void ReportDataSets::openLegends()
{
    CarregaLegendas(connection_, *cds_Resumo);
    for (TClientDataSet* legend : {cds_Legenda, cds_LegendaAnomalias, cds_ConformePara}) {
        legend->close();
        legend->open();
    }
}

} // namespace r08

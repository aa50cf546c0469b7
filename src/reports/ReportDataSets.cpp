#include "ReportDataSets.h"

#include "ChamberRows.h"
#include "ClientDataSet.h"
#include "DataSetProvider.h"
#include "DataSource.h"
#include "Field.h"
#include "LegendStaging.h"
#include "Query.h"
#include "Error.h"
#include "ReportQueries.h"
#include "RowStream.h"
#include "ServerSession.h"
#include "StagingTable.h"
#include "SuiteSessionRules.h"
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

// Sends queries that read the whole day (every chamber of the run at once)
// as a group of their own, planned as such queries are best planned.
std::vector<std::shared_ptr<RowStream>> sendWholeDay(const std::vector<std::pair<TFDQuery*, bool>>& rowByRowQueries)
{
    return TFDQuery::openStreamsWith(session::wholeDayPlannerSettings(), rowByRowQueries);
}

std::shared_ptr<RowStream> sendWholeDay(TFDQuery& query) { return sendWholeDay({{&query, false}}).front(); }

} // namespace

struct ReportDataSets::ChamberSets {
    ChamberRows lotes;
    ChamberRows classificado;
};

// The summary and the legends of a generation, read on a second session
// beside the main one's chamber rows.
struct ReportDataSets::SideWork {
    std::unique_ptr<TFDConnection> session;
    // The legend codes' inserts, sent once the summary's rows are in.
    std::vector<std::shared_ptr<RowStream>> staged;
    bool legendsStaged = false;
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
    cds_Relatorio->openWith(sendWholeDay(*Q_Relatorio)->rest());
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

void ReportDataSets::setSecondSession(std::function<std::unique_ptr<TFDConnection>()> open)
{
    openSecondSession_ = std::move(open);
}

std::vector<std::pair<TFDQuery*, TClientDataSet*>> ReportDataSets::legendChains() const
{
    return {{Q_Legenda, cds_Legenda}, {Q_LegendaAnomallias, cds_LegendaAnomalias}, {Q_ConformePara, cds_ConformePara}};
}

void ReportDataSets::openSummary()
{
    moveSideWorkOn(true);
    if (cds_Resumo->active())
        return;
    if (summary_) {
        const std::shared_ptr<RowStream> rows = std::move(summary_);
        cds_Resumo->openWith(rows->rest());
    } else {
        cds_Resumo->openWith(sendWholeDay(*Q_Resumo)->rest());
    }
}

// A chamber's own two queries (page 1's chamber, or one the sets do not
// hold) are planned anew for each chamber on purpose: one plan made for any
// chamber, line, date and switches (a prepared statement's generic plan)
// reads the whole day, some 0.2 s for the sides on a day of 4,000 carcasses
// and 0.9 s on one of 20,000, where planning them for the chamber and
// running that plan takes some 70 ms whatever the day's size.
//
// The run's date, not the row's (the date of the row's lot), restricts the
// chamber's carcasses: a lot dated another day must not bring that day's
// carcasses into this day's report.
bool ReportDataSets::openChamber(std::optional<int>& vidCamara)
{
    const int idCamara = cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asInteger();
    if (idCamara == vidCamara)
        return false;
    if (!chamberSets_ && firstChamber_)
        sendChamberSets(*firstChamber_);
    if (chamberSets_) {
        reopen(*cds_lotes, *Q_Lotes, chamberSets_->lotes, idCamara);
        reopen(*cds_classificado, *Q_Classificado, chamberSets_->classificado, idCamara);
        moveSideWorkOn(false);
    } else {
        reopenChamber(*Q_Lotes, *cds_lotes, idCamara);
        reopenChamber(*Q_Classificado, *cds_classificado, idCamara);
        firstChamber_ = idCamara;
    }
    vidCamara = idCamara;
    return true;
}

// The other chambers' rows are asked for once the first page is out, not
// before it: the first page waits only for its own chamber.
void ReportDataSets::chamberContinues()
{
    if (!chamberSets_ && firstChamber_)
        sendChamberSets(*firstChamber_);
    else
        moveSideWorkOn(false);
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
    const bool summaryToRead = summarySetUp_ && !cds_Resumo->active();
    // Read before the main session gets busy with the chambers' rows.
    const std::vector<StagingRow> filters = summaryToRead && openSecondSession_ ? runFilters() : std::vector<StagingRow>();
    setRunParameters(*lotesCamaras_, run_);
    setRunParameters(*classificadoCamaras_, run_);
    std::vector<std::shared_ptr<RowStream>> sets =
        sendWholeDay({{lotesCamaras_.get(), false}, {classificadoCamaras_.get(), true}});
    chamberSets_ = std::make_unique<ChamberSets>(ChamberSets{ChamberRows(std::move(sets[0])), ChamberRows(std::move(sets[1]))});
    chamberSets_->lotes.skip(firstChamber);
    chamberSets_->classificado.skip(firstChamber);
    if (!summaryToRead)
        return;
    if (openSecondSession_)
        startSideWork(filters);
    if (!side_)
        summary_ = sendWholeDay(*Q_Resumo);
}

// The destinations and lots the run staged on the main session, as they
// stand there, for a second session to stage alike.
std::vector<StagingRow> ReportDataSets::runFilters() const
{
    TFDQuery staged(nullptr, connection_);
    staged.sql().setText(report_sql::clausulaFiltros());
    staged.open();
    std::vector<StagingRow> rows;
    for (; !staged.eof(); staged.next()) {
        const int chave = staged.fieldByName(QStringLiteral("CHAVE")).asInteger();
        const TField& numero = staged.fieldByName(QStringLiteral("NUMERO"));
        const TField& data = staged.fieldByName(QStringLiteral("DATA"));
        if (!numero.isNull())
            rows.push_back({chave, KindedValue::fromVariant(numero.asFloat())});
        else if (!data.isNull())
            rows.push_back({chave, KindedValue::fromVariant(data.asDateTime())});
        else
            rows.push_back({chave, KindedValue::fromVariant(staged.fieldByName(QStringLiteral("CARACTER")).asString())});
    }
    return rows;
}

// The second session stages the run's filters and starts on the summary
// while the main one serves the chambers' rows. A session that cannot be
// opened leaves the summary to the main one, as without a second session;
// a lost main session is the run's end, as anywhere else.
void ReportDataSets::startSideWork(const std::vector<StagingRow>& filters)
{
    auto side = std::make_unique<SideWork>();
    try {
        side->session = openSecondSession_();
    } catch (const ConnectionLostError&) {
        throw;
    } catch (const Error&) {
        return;
    }
    InsereClausulaIn(side->session.get(), filters);
    Q_Resumo->setConnection(side->session.get());
    summary_ = sendWholeDay(*Q_Resumo);
    side_ = std::move(side);
}

// Once the summary's rows are in (or right away, `wait`ing for them), they
// open the summary and the legends' codes are staged on the second session,
// without waiting for it. A summary that failed is left for the report to
// open: its error ends the generation where the report reaches it.
void ReportDataSets::moveSideWorkOn(bool wait)
{
    if (!side_ || !summary_)
        return;
    TFDConnection* session = side_->session.get();
    session->session().pump();
    if (!wait && (!summary_->ended() || summary_->failed()))
        return;
    const std::shared_ptr<RowStream> rows = std::move(summary_);
    cds_Resumo->openWith(rows->rest());
    clearLegendKeys(session);
    side_->staged = sendStagingRows(session, distinctStagingRows(legendStagingRows(*cds_Resumo)));
    side_->legendsStaged = true;
}

void ReportDataSets::beginGeneration() { endGeneration(); }

void ReportDataSets::endGeneration()
{
    chamberSets_.reset();
    firstChamber_.reset();
    summary_.reset();
    if (side_) {
        if (side_->session->connected())
            side_->session->session().abandonSent();
        Q_Resumo->setConnection(connection_);
        for (const auto& [query, client] : legendChains())
            query->setConnection(connection_);
        side_.reset();
    }
    if (connection_ && connection_->connected())
        connection_->session().abandonSent();
}

void ReportDataSets::openLegends()
{
    TFDConnection* session = connection_;
    if (side_ && side_->legendsStaged) {
        for (const std::shared_ptr<RowStream>& done : side_->staged)
            done->atEnd();  // raises the server's error
        session = side_->session.get();
    } else {
        CarregaLegendas(connection_, *cds_Resumo);
    }
    for (const auto& [query, client] : legendChains()) {
        client->close();
        query->setConnection(session);
        client->open();
    }
}

} // namespace r08

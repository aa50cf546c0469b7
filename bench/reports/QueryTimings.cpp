/*
 * Times the report's queries two ways on one demo database. ModuleRun opens the module's
 * connection with the cluster's login user, applies the benchmark's planner settings, and then
 * opens the report's datasets in order, timing the main, summary and per-chamber phases and
 * recording which chambers it loaded. PsqlRun takes those chambers and builds one psql script of
 * the same statements, translated to PostgreSQL with parameters written as typed literals. It then
 * reads back psql's "Time:" lines. ModuleRun::time has to run before PsqlRun::time so that
 * chambersLoaded holds the chambers to replay.
 */
#include "QueryTimings.h"

#include "BenchCluster.h"
#include "ClientDataSet.h"
#include "Error.h"
#include "GlobalLibrary.h"
#include "NumberFormat.h"
#include "Query.h"
#include "ReportQueries.h"
#include "SuiteSessionRules.h"
#include "dialect/Translator.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace r08::bench {

namespace {

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// The literal the module's binding amounts to for a parameter of the run.
QString literalFor(const QString& name, const ReportRunParameters& run, int idCamara)
{
    const QString upper = name.toUpper();
    if (upper == u"DATA_ABATE")
        return QStringLiteral("'%1'::timestamp").arg(run.dataAbate.toString(Qt::ISODate));
    double value = 0;
    if (upper == u"ID_LINHA_PRODUCAO")
        value = run.idLinhaProducao;
    else if (upper == u"FILTRARPROCEDENCIA")
        value = run.filtrarProcedencia;
    else if (upper == u"FILTRARLOTE")
        value = run.filtrarLote;
    else if (upper == u"ID_CAMARA")
        value = idCamara;
    else
        throw Error(QStringLiteral("Parâmetro sem valor no benchmark: %1").arg(name));
    return QStringLiteral("'%1'::numeric").arg(number_format::shortestText(value));
}

QString postgresStatement(const QString& oracleText, const ReportRunParameters& run, int idCamara = 0)
{
    const dialect::Translation translation = dialect::translateToPostgres(oracleText);
    // Each text must translate to exactly one statement, because PsqlRun::time expects one timing
    // line per statement. The appended ";\n" lets the statements be joined into one script.
    if (translation.statements.size() != 1)
        throw Error(QStringLiteral("Consulta traduzida em mais de um comando"));
    return translation.statements.front().compose(
               [&](const dialect::Placeholder& p) { return literalFor(p.name, run, idCamara); })
        + QStringLiteral(";\n");
}

} // namespace

QStringList SessionSettings::statements() const
{
    // With no limit there are no statements; a limit of 8 gives two SETs, one for each collapse
    // limit.
    if (!collapseLimit)
        return {};
    return {QStringLiteral("SET join_collapse_limit = %1").arg(*collapseLimit),
            QStringLiteral("SET from_collapse_limit = %1").arg(*collapseLimit)};
}

ModuleRun::ModuleRun(const BenchCluster& cluster, const QString& database, const SessionSettings& settings)
    : library_(std::make_unique<TGlobal_Library>())
{
    TFDConnection& connection = *library_->DBXConnection;
    connection.params().setValue(QStringLiteral("Database"), cluster.uri(database));
    connection.params().setValue(QStringLiteral("User_Name"), cluster.loginUser());
    connection.params().setValue(QStringLiteral("Password"), cluster.loginPassword());
    connection.params().setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    // The settings run on the same connection before the datasets are built, so every report query
    // of this session is planned under them.
    connection.open();
    for (const QString& statement : settings.statements()) {
        TFDQuery query(nullptr, &connection);
        query.sql().setText(statement);
        query.execSQL();
    }
    dataSets_ = std::make_unique<ReportDataSets>(&connection);
}

// The datasets are released before the library that owns their connection is destroyed. Defining
// the destructor here also lets unique_ptr delete TGlobal_Library, which the header only
// forward-declares.
ModuleRun::~ModuleRun()
{
    dataSets_.reset();
}

Timings ModuleRun::time(const ReportRunParameters& run)
{
    Timings t;
    QElapsedTimer timer;
    timer.start();
    dataSets_->openMain(run);
    t.main = elapsedMs(timer);

    timer.restart();
    dataSets_->setUpSummary(report_sql::resumo(), {}, run);
    dataSets_->openSummary();
    t.summary = elapsedMs(timer);

    // chambers_ is cleared on each run, so chambersLoaded reflects only the last run.
    chambers_.clear();
    TClientDataSet& main = *dataSets_->cds_Relatorio;
    std::optional<int> vidCamara;
    timer.restart();
    // The chamber time covers the whole walk over the main rows, including the navigation. A
    // chamber is recorded only when openChamber reports that it opened one.
    for (main.first(); !main.eof(); main.next())
        if (dataSets_->openChamber(vidCamara))
            chambers_.push_back(*vidCamara);
    t.chambers = elapsedMs(timer);
    return t;
}

PsqlRun::PsqlRun(const BenchCluster& cluster, QString database, const SessionSettings& settings)
    : cluster_(cluster), database_(std::move(database)), settings_(settings)
{
}

QString PsqlRun::preamble(bool timing) const
{
    QString script;
    // What the module's session runs first, then the benchmark's own settings.
    for (const QString& statement : dialect::postgresSessionSetup() + session::plannerSettings()
                                        + settings_.statements())
        script += statement + QStringLiteral(";\n");
    // The typed chambers are staged in zelmo.clausula_in under key 1 before any timed statement
    // runs.
    for (int code : camaras_)
        script += QStringLiteral("INSERT INTO zelmo.clausula_in (chave, numero) VALUES (1, %1);\n").arg(code);
    // Timing is switched on only after the set-up and staging statements, so the only Time lines
    // come from report statements. Results then go to /dev/null, while the timing lines still
    // reach the output that time parses.
    if (timing)
        script += QStringLiteral("\\timing on\n");
    script += QStringLiteral("\\o /dev/null\n");
    return script;
}

QString PsqlRun::mainAndSummary(const ReportRunParameters& run) const
{
    QString summary = report_sql::resumo();
    if (!camaras_.empty())
        summary.replace(report_sql::kChamberPlaceholder, report_sql::chamberCondition(camaras_));
    return postgresStatement(report_sql::relatorio(), run) + postgresStatement(summary, run);
}

QString PsqlRun::script(const ReportRunParameters& run, const std::vector<int>& chambers, int passes,
                        bool timing) const
{
    QString script = preamble(timing);
    const QString mainText = mainAndSummary(run);
    QString chamberTexts;
    for (int idCamara : chambers)
        chamberTexts += postgresStatement(report_sql::lotes(), run, idCamara)
            + postgresStatement(report_sql::classificado(), run, idCamara);
    // The chamber texts are built once and repeated in every pass. Each pass runs main, summary
    // and then lots and sides for each chamber, the order in which time reads the timings.
    for (int pass = 0; pass < passes; ++pass)
        script += mainText + chamberTexts;
    return script;
}

QString PsqlRun::scriptBySets(const ReportRunParameters& run, int passes) const
{
    QString script = preamble(false);
    // Every text of it reads the whole day: planned, as the module plans
    // them, with the whole-day planner settings, made for one transaction.
    QString wholeDaySettings;
    // set_config with true as its third argument lasts only until the end of the transaction,
    // which is why each pass is wrapped in BEGIN and COMMIT.
    for (const SessionSetting& setting : session::wholeDayPlannerSettings())
        wholeDaySettings += QStringLiteral("SELECT set_config('%1', '%2', true);\n").arg(setting.name, setting.value);
    const QString texts = QStringLiteral("BEGIN;\n") + wholeDaySettings + mainAndSummary(run)
                          + postgresStatement(report_sql::lotesCamaras(), run)
                          + postgresStatement(report_sql::classificadoCamaras(), run) + QStringLiteral("COMMIT;\n");
    for (int pass = 0; pass < passes; ++pass)
        script += texts;
    return script;
}

std::vector<Timings> PsqlRun::time(const ReportRunParameters& run, const std::vector<int>& chambers, int passes)
{
    const QString script = this->script(run, chambers, passes, true);
    const QString output = cluster_.psql(database_, script);
    std::vector<double> times;
    const QRegularExpression timeLine(QStringLiteral("^Time: ([0-9.]+) ms"), QRegularExpression::MultilineOption);
    for (auto it = timeLine.globalMatch(output); it.hasNext();)
        times.push_back(it.next().captured(1).toDouble());
    // Each pass yields two timings plus two per chamber. With 3 chambers and 5 passes, for
    // example, that is 8 per pass and 40 expected; any other count throws.
    const size_t perPass = 2 + 2 * chambers.size();
    if (times.size() != perPass * passes)
        throw Error(QStringLiteral("psql devolveu %1 tempos, esperados %2").arg(times.size()).arg(perPass * passes));

    std::vector<Timings> result;
    // Pass 0 is the warm-up and is skipped. In each later pass, t[0] is the main query, t[1] the
    // summary, and the rest add up to the chamber time.
    for (int pass = 1; pass < passes; ++pass) {
        const double* t = times.data() + pass * perPass;
        Timings timings{t[0], t[1], 0};
        for (size_t i = 2; i < perPass; ++i)
            timings.chambers += t[i];
        result.push_back(timings);
    }
    return result;
}

} // namespace r08::bench

#pragma once

#include "ReportDataSets.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace r08 {
class TGlobal_Library;
}

namespace r08::bench {

class BenchCluster;

// Milliseconds one report run spends in its queries: the main dataset, the
// summary, and the per-chamber datasets (lots and sides) of every chamber.
struct Timings {
    double main = 0;
    double summary = 0;
    double chambers = 0;
};

// Planner settings both ways of running get (none by default).
struct SessionSettings {
    std::optional<int> collapseLimit;  // join_collapse_limit and from_collapse_limit
    QStringList statements() const;
};

// The report's queries through the module: the shared data module's session
// and the window's dataset chains, opened on the run's schedule.
class ModuleRun {
public:
    ModuleRun(const BenchCluster& cluster, const QString& database, const SessionSettings& settings);
    ~ModuleRun();

    Timings time(const ReportRunParameters& run);
    // The chambers whose datasets the last run loaded, in order.
    const std::vector<int>& chambersLoaded() const { return chambers_; }

private:
    std::unique_ptr<TGlobal_Library> library_;
    std::unique_ptr<ReportDataSets> dataSets_;
    std::vector<int> chambers_;
};

// The same statements as the module sends them (the dialect adapter's
// PostgreSQL text, parameters as typed literals), run by psql in one session.
class PsqlRun {
public:
    PsqlRun(const BenchCluster& cluster, QString database, const SessionSettings& settings);

    // `passes` runs, each the main query, the summary and the two per-chamber
    // queries of every chamber in `chambers`; the first pass warms up and is
    // not returned.
    std::vector<Timings> time(const ReportRunParameters& run, const std::vector<int>& chambers, int passes);

    // The psql script of `passes` such runs in one session: the module's
    // session set-up and the benchmark's settings first, every result
    // discarded; with `timing` psql reports each statement's time.
    QString script(const ReportRunParameters& run, const std::vector<int>& chambers, int passes,
                   bool timing) const;

    // The same, but the chambers' statements as the report now sends them:
    // the lots and the sides of every chamber by one query each.
    QString scriptBySets(const ReportRunParameters& run, int passes) const;

    // Chamber codes typed in the report's chamber list (none: every
    // chamber): staged under key 1 as the run stages them, and written into
    // the summary's condition.
    void setCamaras(std::vector<int> camaras) { camaras_ = std::move(camaras); }

private:
    QString preamble(bool timing) const;
    QString mainAndSummary(const ReportRunParameters& run) const;

    const BenchCluster& cluster_;
    QString database_;
    SessionSettings settings_;
    std::vector<int> camaras_;
};

} // namespace r08::bench

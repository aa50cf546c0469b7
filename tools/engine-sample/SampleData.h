#pragma once

#include "ClientDataSet.h"
#include "DataSource.h"
#include "TppBDEPipeline.h"

#include <QObject>

namespace r08::sample {

// An in-memory dataset with its data source and report pipeline.
struct Table {
    TClientDataSet* dataSet;
    TDataSource* source;
    TppBDEPipeline* pipeline;
};

Table makeTable(QObject* owner, const QString& name, std::vector<FieldDef> fields);

// How big the synthetic data is.
struct SampleSize {
    int chambers = 4;
    int carcassesPerChamber = 260;  // first chamber; the others vary around it
    int summaryRows = 24;
};

// Rows of the synthetic report, generated deterministically.
struct SampleRows {
    RowSet chambers;                       // one per chamber section
    std::vector<RowSet> lotsByChamber;     // lot numbers of each chamber
    std::vector<RowSet> carcassesByChamber;
    RowSet summary;
    RowSet legend;
};

SampleRows makeSampleRows(const SampleSize& size);

} // namespace r08::sample

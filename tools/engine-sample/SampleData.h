#pragma once

#include "ClientDataSet.h"
#include "DataSource.h"
#include "TppBDEPipeline.h"

#include <QObject>

namespace r08::sample {

// An in-memory dataset and its data source.
struct DataSetChain {
    TClientDataSet* dataSet;
    TDataSource* source;
};

DataSetChain makeDataSet(QObject* owner, const QString& name, std::vector<FieldDef> fields);

// An in-memory dataset with its data source and a report pipeline over it,
// for reports built by hand.
struct Table {
    TClientDataSet* dataSet;
    TDataSource* source;
    TppBDEPipeline* pipeline;
};

Table makeTable(QObject* owner, const QString& name, std::vector<FieldDef> fields);

// How big the generated day is.
struct SampleSize {
    int chambers = 4;  // at least one is made
    int carcassesPerChamber = 260;  // sides in the first chamber; the others vary around it
    int summaryRows = 24;
};

// The rows one chamber's datasets hold once the chamber is loaded.
struct ChamberRows {
    int idCamara = 0;
    RowSet lotes;         // the columns of Q_Lotes
    RowSet classificado;  // the columns of Q_Classificado
};

// A generated slaughter day with the columns of the report's own datasets,
// the same on every call for the same size.
struct SampleRows {
    RowSet relatorio;  // Q_Relatorio: one row per chamber
    std::vector<ChamberRows> chambers;
    RowSet resumo;  // Q_Resumo
    RowSet legenda;           // Q_Legenda
    RowSet legendaAnomalias;  // Q_LegendaAnomallias
    RowSet conformePara;      // Q_ConformePara
};

SampleRows makeSampleRows(const SampleSize& size);

} // namespace r08::sample

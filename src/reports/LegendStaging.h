#pragma once

#include "StagingTable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace r08 {

class TDataSet;
class TFDConnection;

// Items of a comma-delimited text, read the way the suite's windows read
// delimited lists: blanks (any character up to the space) before an item are
// skipped and end an unquoted item, so blanks separate items too; an item
// that starts with a double quote runs to the closing quote ("" inside
// stands for one quote) and loses its quotes; after an item blanks and one
// comma with the blanks after it are skipped; a comma at the start or after
// another comma gives an empty item, and a comma at the very end an empty
// last item. A NUL character ends the text.
QStringList splitDelimitedText(const QString& text);

// Stages the codes found in the summary rows for the legends, on the
// connection the legend queries read: clears keys 5, 6 and 7 of the staging
// table, then for every row of `resumo`, from the
// first, stages CLASSIFICACAO_RASTREABILIDADE under key 5 (text), each item
// of ANOMALIAS under key 6 (integer) and each item of STATUS under key 7
// (text). An item under key 6 that is not an integer is skipped; every
// failure of the database reaches the caller.
// Leaves `resumo` past its last row.
void CarregaLegendas(TFDConnection* connection, TDataSet& resumo);

// CarregaLegendas in its two steps, for a caller that does not wait for the
// inserts: the keys cleared, and the rows to stage (read as above).
void clearLegendKeys(TFDConnection* connection);
std::vector<StagingRow> legendStagingRows(TDataSet& resumo);

// `rows` with each value staged once under its key, in the order first met.
// The legend queries read the staged codes through IN, so a repeated code
// changes nothing they show, and a big day's summary repeats the same few
// codes thousands of times.
std::vector<StagingRow> distinctStagingRows(const std::vector<StagingRow>& rows);

} // namespace r08

#pragma once

#include "DataSet.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace r08 {

class RowStream;

// The rows of many chambers from one query (every chamber of a run, chamber
// after chamber, each row led by its chamber's ID_CAMARA), handed out one
// chamber at a time as the report reaches it. Rows arrive while the report
// works: asking for a chamber waits only for that chamber's rows.
class ChamberRows {
public:
    explicit ChamberRows(std::shared_ptr<RowStream> stream);

    // The rows of a chamber without the ID_CAMARA column, in the query's
    // order; no rows for a chamber the query does not hold. Nothing when the
    // chamber was handed out (or skipped) already: the query is read once.
    std::optional<RowSet> take(int idCamara);
    // A chamber read some other way: its rows are passed over.
    void skip(int idCamara);

private:
    const std::vector<FieldDef>& fields();
    int chamberOf(const Record& row) const;
    static Record withoutChamber(Record row);

    std::shared_ptr<RowStream> stream_;
    std::optional<std::vector<FieldDef>> fields_;
    // Chambers the reading went past before they were asked for.
    std::map<int, std::vector<Record>> passed_;
    std::set<int> handedOut_;
};

} // namespace r08

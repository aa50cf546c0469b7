/*
 * Splits one query's row stream, ordered chamber by chamber, into a RowSet per chamber on demand.
 * take reads the stream only until the asked chamber's rows end, and keeps rows of other chambers
 * met on the way in passed_ for their later take. handedOut_ lets each chamber be given out once.
 * skip marks a chamber so its rows are dropped rather than kept.
 */
#include "ChamberRows.h"

#include "Error.h"
#include "RowStream.h"

namespace r08 {

namespace {

const QString kChamberColumn = QStringLiteral("ID_CAMARA");

} // namespace

ChamberRows::ChamberRows(std::shared_ptr<RowStream> stream) : stream_(std::move(stream)) {}

const std::vector<FieldDef>& ChamberRows::fields()
{
    // The field list is checked and cut once, then reused; every RowSet gets the columns after
    // ID_CAMARA.
    if (!fields_) {
        const std::vector<FieldDef>& all = stream_->fieldDefs();
        if (all.empty() || all.front().name.compare(kChamberColumn, Qt::CaseInsensitive) != 0)
            throw Error(QStringLiteral("A consulta das câmaras não começa pela coluna %1").arg(kChamberColumn));
        fields_.emplace(all.begin() + 1, all.end());
    }
    return *fields_;
}

int ChamberRows::chamberOf(const Record& row) const { return row.front().toInt(); }

Record ChamberRows::withoutChamber(Record row)
{
    row.erase(row.begin());
    return row;
}

std::optional<RowSet> ChamberRows::take(int idCamara)
{
    // A repeated chamber fails the insert and gets nothing, even if its rows were never read.
    if (!handedOut_.insert(idCamara).second)
        return std::nullopt;
    RowSet rows;
    rows.fieldDefs = fields();
    if (const auto passed = passed_.find(idCamara); passed != passed_.end()) {
        rows.records = std::move(passed->second);
        passed_.erase(passed);
        return rows;
    }
    Record row;
    // Example: stream chambers 2,2,5,5,7 and take(5). The rows of 2 go to passed_ (nothing taken
    // yet, so no break), the rows of 5 are taken, and peeking 7 breaks with 7 still unread. A
    // chamber absent from the stream reads it to the end.
    while (const Record* next = stream_->peek()) {
        const int chamber = chamberOf(*next);
        if (chamber != idCamara && !rows.records.empty())
            break;  // the chamber's rows are over
        stream_->next(row);
        if (chamber == idCamara)
            rows.records.push_back(withoutChamber(std::move(row)));
        else if (!handedOut_.contains(chamber))
            passed_[chamber].push_back(withoutChamber(std::move(row)));
    }
    return rows;
}

void ChamberRows::skip(int idCamara)
{
    handedOut_.insert(idCamara);
    // Also frees rows of the chamber already read into passed_.
    passed_.erase(idCamara);
}

} // namespace r08

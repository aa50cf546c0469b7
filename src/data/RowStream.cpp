/*
 * Buffers a query's rows in a deque and calls the feeder only when a read needs columns or a row
 * that has not arrived yet. end and fail both drop the feeder, so no feeding happens once the
 * stream is over. Rows that arrived before an error are handed out first; the error is raised once
 * the buffer runs dry.
 */
#include "RowStream.h"

namespace r08 {

// A stream built from a finished RowSet starts out described and ended, with no feeder.
RowStream::RowStream(RowSet rows)
    : fields_(std::move(rows.fieldDefs))
    , rows_(std::make_move_iterator(rows.records.begin()), std::make_move_iterator(rows.records.end()))
    , described_(true)
    , ended_(true)
{
}

void RowStream::describe(std::vector<FieldDef> fields)
{
    fields_ = std::move(fields);
    described_ = true;
}

void RowStream::fail(std::exception_ptr error)
{
    error_ = std::move(error);
    ended_ = true;
    feeder_ = nullptr;
}

void RowStream::waitForRow()
{
    while (rows_.empty() && !ended_) {
        // With no feeder and no end, the loop stops and the read behaves as the end of the stream.
        if (!feeder_)
            break;
        feeder_->feed(*this);
    }
    // The stored error stays in place, so every later read on the empty buffer raises it again.
    if (rows_.empty() && error_)
        std::rethrow_exception(error_);
}

const std::vector<FieldDef>& RowStream::fieldDefs()
{
    while (!described_ && !ended_ && feeder_)
        feeder_->feed(*this);
    // Raises only if the columns never arrived; a stream that was described and then failed still
    // returns them.
    if (!described_ && error_)
        std::rethrow_exception(error_);
    return fields_;
}

const Record* RowStream::peek()
{
    waitForRow();
    return rows_.empty() ? nullptr : &rows_.front();
}

bool RowStream::next(Record& row)
{
    waitForRow();
    if (rows_.empty())
        return false;
    row = std::move(rows_.front());
    rows_.pop_front();
    return true;
}

RowSet RowStream::rest()
{
    RowSet set;
    set.fieldDefs = fieldDefs();
    Record row;
    while (next(row))
        set.records.push_back(std::move(row));
    return set;
}

bool RowStream::atEnd() { return peek() == nullptr; }

} // namespace r08

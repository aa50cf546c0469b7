#pragma once

#include "DataSet.h"

#include <deque>
#include <exception>
#include <memory>

namespace r08 {

// The rows of a query that was sent ahead of its reader: the server works on
// it while the reader does other things, and the reader takes the rows in
// order when it needs them. A row that has not arrived yet is waited for;
// an error of the server (a lost connection included) is raised by the read
// that reaches it.
//
// Whoever sends the query feeds the stream (a Feeder); a stream made from
// rows already read holds them all from the start.
class RowStream {
public:
    // Brings more of a stream in: its columns, rows, its end or its error.
    class Feeder {
    public:
        virtual ~Feeder() = default;
        // Waits until `stream` has a row to read, has ended or has failed.
        virtual void feed(RowStream& stream) = 0;
    };

    explicit RowStream(Feeder* feeder) : feeder_(feeder) {}
    // Every row at once (a server that takes no query ahead).
    explicit RowStream(RowSet rows);

    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // The columns of the rows.
    const std::vector<FieldDef>& fieldDefs();
    // The next row without taking it; nullptr at the end.
    const Record* peek();
    // Takes the next row; false at the end.
    bool next(Record& row);
    // Every row not taken yet.
    RowSet rest();
    // All the rows arrived and were taken (or the stream failed or was
    // dropped).
    bool atEnd();

    // For the feeder.
    void describe(std::vector<FieldDef> fields);
    void append(Record row) { rows_.push_back(std::move(row)); }
    void end() { ended_ = true; feeder_ = nullptr; }
    void fail(std::exception_ptr error);
    bool described() const { return described_; }
    // All arrived (or failed): reading it waits for nothing.
    bool ended() const { return ended_; }
    // It ended with an error, which reading it raises.
    bool failed() const { return error_ != nullptr; }
    // Rows that arrived and were not taken yet.
    size_t buffered() const { return rows_.size(); }

private:
    // Feeds until a row is there or the stream is over; raises its error.
    void waitForRow();

    Feeder* feeder_ = nullptr;
    std::vector<FieldDef> fields_;
    std::deque<Record> rows_;
    std::exception_ptr error_;
    bool described_ = false;
    bool ended_ = false;
};

} // namespace r08

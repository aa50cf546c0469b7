#pragma once

#include "ResultColumns.h"
#include "RowStream.h"
#include "SessionRules.h"
#include "StatementRunner.h"

#include <deque>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace r08 {

// Statements sent ahead on one PostgreSQL connection (libpq's pipeline
// mode): the server runs them one after the other while the client goes on
// with its own work, and their rows are read later, in order, through the
// streams send() returns.
//
// Statements sent one after the other, before anything of them is read,
// form one group on the server: an error in one (a cancel included) skips
// those after it. The group is closed, and the server told to hand over
// everything, at the first read.
//
// The connection is Qt's too. Whoever runs anything else on it settles the
// pipeline first: every row in flight is read into its stream (where its
// reader still finds it) and the connection is left idle.
class StatementPipeline : public RowStream::Feeder {
public:
    explicit StatementPipeline(PGconn* connection);
    // Streams still fed fail with ConnectionLostError: the connection goes.
    ~StatementPipeline() override;

    StatementPipeline(const StatementPipeline&) = delete;
    StatementPipeline& operator=(const StatementPipeline&) = delete;

    // Sends a query; the server starts on it once what was sent before is
    // done. Row by row, its first rows can be read while the server still
    // produces the others; otherwise they come all at once when it is done.
    std::shared_ptr<RowStream> send(const PostgresCall& call, const TypeMapping& mapping, bool rowByRow);
    // A query to send with others as one group (sendWithSettings).
    struct Outgoing {
        PostgresCall call;
        TypeMapping mapping;
        bool rowByRow = false;
    };
    // Sends queries as one group of their own with settings in force for
    // them alone. The group is one transaction on the server and each
    // setting is made for that transaction only, so it ends with the group
    // however the group ends: read to its end, failed or abandoned. The
    // streams come in the order of the queries.
    std::vector<std::shared_ptr<RowStream>> sendWithSettings(const std::vector<SessionSetting>& settings,
                                                             const std::vector<Outgoing>& queries);
    // Sends statements that return no rows, as one transaction: all take
    // effect or none. The stream they give has no rows: it ends when the
    // last one is done, or fails with the first error.
    std::shared_ptr<RowStream> sendEach(const std::vector<PostgresCall>& calls);
    // The same, waited for; raises the first error.
    void executeAll(const std::vector<PostgresCall>& calls);

    // Takes in whatever has arrived and reads every result that is whole,
    // without waiting: the server is never held up by a full socket while
    // the client is busy, and a stream whose query is done shows it ended.
    void pump();
    // Reads everything in flight into its streams; the connection is then
    // idle.
    void settle();
    // Stops the server's work on what is in flight; the streams not read to
    // their end end with an error. The connection is then idle.
    void abandon();

    bool idle() const { return sent_.empty() && !pipelineMode_; }
    // The connection was found lost: nothing more goes through it.
    bool lost() const { return lost_; }

    void feed(RowStream& stream) override;

private:
    struct Sent;

    void enterPipeline();
    void beginHead();
    void cancelRunning();
    void settleCancelling();
    void closeGroup();
    void readNext();
    void finishHead();
    void readResult(Sent& head, PGresult* result);
    // The group's end arrived: what is left of the group before it is over.
    void endGroup();
    // The connection is lost: every stream in flight fails.
    void failEverything(const std::exception_ptr& error);
    void detachEverything(const std::exception_ptr& error);
    [[noreturn]] void throwLost();

    PGconn* connection_;
    std::deque<Sent> sent_;
    int syncsAwaited_ = 0;
    bool groupOpen_ = false;
    bool pipelineMode_ = false;
    bool lost_ = false;
    bool lostFound_ = false;  // a result said the session is over
};

} // namespace r08

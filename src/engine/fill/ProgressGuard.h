#pragma once

#include <QString>

#include <set>
#include <vector>

namespace r08 {
class TppBDEPipeline;
}

namespace r08 {

// Stops a fill that makes pages without moving through its data: a band
// handler that reloads the dataset a child report is walking, say on every
// reprint of a header, sends the child back to its first record on every
// page, and the pages would come without end until memory ran out.
//
// Where a page ends in the data is the record of every pipeline being
// walked at that moment. A page that ends where an earlier page already
// ended made no progress; a long run of them is an error naming the report.
// A text or band split over a few pages ends several pages at the same
// record legitimately, hence the generous run.
class ProgressGuard {
public:
    static constexpr int kStalledPagesAllowed = 200;

    explicit ProgressGuard(QString reportName) : reportName_(std::move(reportName)) {}

    // A filler starts walking the records of a pipeline; leave() when done.
    void enter(const TppBDEPipeline* pipeline) { walking_.push_back(pipeline); }
    void leave() { walking_.pop_back(); }

    // A page of the report ended. Throws when too many pages in a row ended
    // where others had.
    void pageEnded(int pageNumber);

private:
    QString reportName_;
    std::vector<const TppBDEPipeline*> walking_;
    std::set<std::vector<long long>> placesSeen_;
    int stalledPages_ = 0;
};

// Walks a pipeline for the guard while it lives.
class WalkScope {
public:
    WalkScope(ProgressGuard& guard, const TppBDEPipeline* pipeline) : guard_(guard) { guard_.enter(pipeline); }
    ~WalkScope() { guard_.leave(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    ProgressGuard& guard_;
};

} // namespace r08

#pragma once

#include "Flow.h"

#include <cstddef>

namespace r08 {

struct FillContext;

// Lays something out on trial where a flow stands: a block kept together,
// a child report kept together, or a block only measured.
//
// It notes where the flow stands and how much its page holds. While it
// lives, a request to move the flow to a new area throws TrialOverflow
// (what is tried does not fit here). Unless committed, it is undone when
// the trial ends: the flow goes back to where it stood, what was drawn on
// its page since is removed, and the page-count texts among it are
// forgotten. The report's data position is the caller's to put back.
//
//     LayoutTrial trial(context, flow);
//     try {
//         layOut();
//         trial.commit();
//         return;
//     } catch (const TrialOverflow&) {
//     }
//     // undone here, as the trial ends
class LayoutTrial {
public:
    LayoutTrial(FillContext& context, Flow& flow);
    ~LayoutTrial();
    LayoutTrial(const LayoutTrial&) = delete;
    LayoutTrial& operator=(const LayoutTrial&) = delete;

    // Keeps what was laid out.
    void commit() { committed_ = true; }

private:
    void undo();

    FillContext& context_;
    Flow& flow_;
    FlowState flowState_;
    int page_;
    size_t primitives_;
    size_t pageCountTexts_;
    bool committed_ = false;
};

} // namespace r08

#include "LayoutTrial.h"

#include "FillContext.h"

namespace r08 {

// Notes where the flow stands and how much its page holds; unless
// committed, undoes what was laid out since when it ends.
class LayoutTrial {
public:
    LayoutTrial(FillContext& context, Flow& flow)
        : context_(context)
        , flow_(flow)
        , flowState_(flow.state())
        , page_(flow.pageIndex())
        , primitives_(context.page(page_).items.size())
        , pageCountTexts_(context.pageCountTexts.size())
    {
        flow_.beginTrial();
    }

    ~LayoutTrial()
    {
        flow_.endTrial();
        if (!committed_)
            undo();
    }

    LayoutTrial(const LayoutTrial&) = delete;
    LayoutTrial& operator=(const LayoutTrial&) = delete;

    void commit() { committed_ = true; }

private:
    void undo()
    {
        // A flow on trial never leaves its page, so all that was drawn
        // since is at the end of this one.
        flow_.restore(flowState_);
        context_.page(page_).items.truncate(primitives_);
        context_.pageCountTexts.truncate(pageCountTexts_);
    }

    FillContext& context_;
    Flow& flow_;
    FlowState flowState_;
    int page_;
    size_t primitives_;
    size_t pageCountTexts_;
    bool committed_ = false;
};

bool tryLayout(FillContext& context, Flow& flow, const std::function<void()>& body,
               const std::function<bool(double height)>& keep)
{
    LayoutTrial trial(context, flow);
    const double top = flow.y();
    try {
        body();
    } catch (const TrialOverflow&) {
        return false;  // it needs another area: undone as the trial ends
    }
    if (keep && !keep(flow.y() - top))
        return false;
    trial.commit();
    return true;
}

double measureLayout(FillContext& context, Flow& flow, const std::function<void()>& body)
{
    double height = Flow::kUnbounded;
    flow.beginUnbounded();
    tryLayout(context, flow, body, [&](double taken) {
        height = taken;
        return false;
    });
    flow.endUnbounded();
    return height;
}

} // namespace r08

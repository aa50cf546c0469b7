#include "LayoutTrial.h"

#include "FillContext.h"
#include "Millimetres.h"

namespace r08 {

// Notes where the flow stands and how much its page holds; unless
// committed, undoes what was laid out since when it ends.
class LayoutTrial {
public:
    LayoutTrial(FillContext& context, Flow& flow, std::optional<double> bottom)
        : context_(context)
        , flow_(flow)
        , flowState_(flow.state())
        , page_(flow.pageIndex())
        , primitives_(context.page(page_).items.size())
        , pageCountTexts_(context.pageCountTexts.size())
        , outerBottom_(flow.trialBottom_)
    {
        flow_.beginTrial();
        if (bottom)
            flow_.trialBottom_ = bottom;
    }

    ~LayoutTrial()
    {
        flow_.trialBottom_ = outerBottom_;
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
    std::optional<double> outerBottom_;
    bool committed_ = false;
};

namespace {

bool tryLayoutTo(FillContext& context, Flow& flow, const std::function<void()>& body,
                 const std::function<bool(double height)>& keep, std::optional<double> bottom)
{
    LayoutTrial trial(context, flow, bottom);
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

} // namespace

bool tryLayout(FillContext& context, Flow& flow, const std::function<void()>& body,
               const std::function<bool(double height)>& keep)
{
    return tryLayoutTo(context, flow, body, keep, std::nullopt);
}

bool fitsHeight(FillContext& context, Flow& flow, const std::function<void()>& body, double height)
{
    // The room past the height must exceed the tolerance of every fit: what
    // reaches into it, cut there or not, is then too tall either way.
    constexpr double kRoomPast = 1.0;
    bool fits = false;
    tryLayoutTo(context, flow, body,
                [&](double taken) {
                    fits = taken <= height + kEpsilon;
                    return false;
                },
                flow.y() + height + kRoomPast);
    return fits;
}

} // namespace r08

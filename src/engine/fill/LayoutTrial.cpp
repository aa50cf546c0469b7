#include "LayoutTrial.h"

#include "FillContext.h"

namespace r08 {

LayoutTrial::LayoutTrial(FillContext& context, Flow& flow)
    : context_(context)
    , flow_(flow)
    , flowState_(flow.state())
    , page_(flow.pageIndex())
    , primitives_(context.page(page_).items.size())
    , pageCountTexts_(context.pageCountTexts.size())
{
    flow_.beginTrial();
}

LayoutTrial::~LayoutTrial()
{
    flow_.endTrial();
    if (!committed_)
        undo();
}

void LayoutTrial::undo()
{
    // A flow on trial never leaves its page, so all that was drawn since is
    // at the end of this one.
    flow_.restore(flowState_);
    auto& items = context_.page(page_).items;
    items.truncate(primitives_);
    context_.pageCountTexts.truncate(pageCountTexts_);
}

} // namespace r08

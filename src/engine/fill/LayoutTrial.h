#pragma once

#include "Flow.h"

#include <functional>

namespace r08 {

struct FillContext;

// Lays something out on trial where a flow stands (a block kept together,
// a child report kept together, a header repeated if it is small enough),
// and keeps it or undoes it.
//
// While on trial, a request to move the flow to another area means that
// what is tried does not fit here. Undone, the flow goes back to where it
// stood, what was drawn on its page since is removed, and the page-count
// texts among it are forgotten. The report's data position is the caller's
// to put back.
//
//     if (tryLayout(context, flow, [&] { printBlock(); }))
//         return;  // it fitted, and stays
//     // nothing of it is left; try elsewhere

// Lays body out on trial. It stays when it fits where the flow stands and
// `keep` (given the height it took) agrees; otherwise it is undone. Returns
// whether it stayed.
bool tryLayout(FillContext& context, Flow& flow, const std::function<void()>& body,
               const std::function<bool(double height)>& keep = {});

// Whether body, laid out on trial from where the flow stands and always
// undone, takes no more than `height` (and asks for no area of its own).
// For the trial the area ends a millimetre past that height, not at its
// own bottom: a block far taller is given up once it gets there instead of
// being laid out to its end, and the answer is the one a layout without any
// bottom would give.
bool fitsHeight(FillContext& context, Flow& flow, const std::function<void()>& body, double height);

} // namespace r08

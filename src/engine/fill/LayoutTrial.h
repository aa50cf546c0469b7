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

// The height body takes from where the flow stands, on a page without a
// bottom, laid out on trial and always undone; Flow::kUnbounded when it
// asks for an area of its own.
double measureLayout(FillContext& context, Flow& flow, const std::function<void()>& body);

} // namespace r08

/*
 * Runs the main report's page body: each page is added to the context's model, the position starts
 * at the top margin, and the body ends at the footer reserve. Breaking the area runs the end hook
 * and then the start hook, each inside a frame scope. state and restore save only y and the
 * content flag.
 */
#include "PageFlow.h"

#include "FillContext.h"
#include "TppReport.h"

namespace r08 {

PageFlow::PageFlow(FillContext& context, TppReport& report)
    : context_(context)
    , report_(report)
{
}

double PageFlow::left() const { return report_.printerSetup().marginLeft(); }

double PageFlow::width() const { return report_.printerSetup().printableWidth(); }

void PageFlow::setFooterReserve(double mm) { footerReserve_ = mm; }

double PageFlow::footerTop() const
{
    const TppPrinterSetup& setup = report_.printerSetup();
    // E.g. paper 297, bottom margin 10, footer reserve 20 gives 267, where the body's bottom is
    // set.
    return setup.paperHeight() - setup.marginBottom() - footerReserve_;
}

void PageFlow::startFirstPage() { startPage(); }

void PageFlow::endLastPage() { endPage(true); }

void PageFlow::enterFooterSpace()
{
    y_ = footerTop();
    // The bottom drops to the bottom margin so the footer band has the reserved space to print in.
    bottom_ = report_.printerSetup().paperHeight() - report_.printerSetup().marginBottom();
}

void PageFlow::doBreakArea()
{
    endPage(false);
    startPage();
}

void PageFlow::startPage()
{
    context_.model.addPage(report_.printerSetup().pageSize());
    // The new page is the last one added, so its index is count minus one.
    pageIndex_ = context_.model.pageCount() - 1;
    if (context_.status)
        context_.status(QStringLiteral("Gerando página %1...").arg(pageIndex_ + 1));
    y_ = report_.printerSetup().marginTop();
    bottom_ = footerTop();
    hasContent_ = false;
    FrameScope frame(*this);
    if (onPageStart)
        onPageStart();
    // Taken after the start hook, so freshHeight leaves out the headers it printed.
    bodyTop_ = y_;
}

void PageFlow::endPage(bool last)
{
    {
        FrameScope frame(*this);
        if (onPageEnd)
            onPageEnd();
    }
    // The context is told only after the footer has printed.
    context_.pageEnded(pageIndex_, last);
}

FlowState PageFlow::state() const
{
    FlowState s;
    s.y = y_;
    s.hasContent = hasContent_;
    return s;
}

void PageFlow::restore(const FlowState& state)
{
    y_ = state.y;
    hasContent_ = state.hasContent;
}

} // namespace r08

#pragma once

#include <QString>

#include <optional>

namespace r08 {

// Thrown by a flow that was asked to move to a new area while something is
// laid out in it on trial (LayoutTrial); what was tried is then undone.
struct TrialOverflow {};

// Where a flow stands; saved before something is tried in it.
struct FlowState {
    double y = 0;
    double columnTop = 0;
    double maxY = 0;
    double rowHeight = 0;
    int column = 0;
    bool hasContent = false;
    bool fresh = false;
};

// A vertical run of space into which bands are laid, top to bottom: the
// body of a page, a column of a child report, a band holding child reports.
// When it runs out, breakArea() moves it to a fresh area: the next column,
// or the next page (with its headers printed).
class Flow {
public:
    virtual ~Flow() = default;

    virtual int pageIndex() const = 0;
    // Left edge and width of the area, in page millimetres.
    virtual double left() const = 0;
    virtual double width() const = 0;
    // Current position and the lowest position usable in this area.
    virtual double y() const = 0;
    double bottom() const { return trialBottom_ ? *trialBottom_ : areaBottom(); }
    // Takes h millimetres at the current position.
    virtual void advance(double h) = 0;

    // A band (not a header) has been laid in this area.
    virtual bool hasContent() const = 0;
    virtual void markContent() = 0;
    // The area is as tall as any later one will be: moving on cannot give
    // more room.
    virtual bool freshArea() const = 0;
    // Height a fresh area offers for content (below its headers).
    virtual double freshHeight() const = 0;
    // Nothing laid yet in an area as tall as any later one: moving on would
    // not give more room.
    bool emptyFreshArea() const { return freshArea() && !hasContent(); }

    // Moves to a fresh area. Throws TrialOverflow while something is tried
    // here, and an error while the area's own headers print (they would
    // never fit).
    void breakArea()
    {
        if (trialDepth_ > 0)
            throw TrialOverflow{};
        if (frameDepth_ > 0)
            throwFrameOverflow();
        doBreakArea();
    }

    virtual FlowState state() const = 0;
    virtual void restore(const FlowState& state) = 0;

    // Headers and footers of the area print between these.
    void beginFrame() { ++frameDepth_; }
    void endFrame() { --frameDepth_; }
    bool inFrame() const { return frameDepth_ > 0; }

protected:
    virtual double areaBottom() const = 0;
    virtual void doBreakArea() = 0;
    [[noreturn]] void throwFrameOverflow() const;

private:
    // Only a LayoutTrial, which undoes what it tried, puts a flow on trial
    // and may move its bottom while it lasts.
    friend class LayoutTrial;
    void beginTrial() { ++trialDepth_; }
    void endTrial() { --trialDepth_; }

    int trialDepth_ = 0;
    int frameDepth_ = 0;
    std::optional<double> trialBottom_;
};

// Runs the headers or footers of an area; ends the frame however they end.
class FrameScope {
public:
    explicit FrameScope(Flow& flow) : flow_(flow) { flow_.beginFrame(); }
    ~FrameScope() { flow_.endFrame(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Flow& flow_;
};

} // namespace r08

#pragma once

#include "BandContent.h"
#include "Flow.h"

#include <vector>

namespace r08 {

struct FillContext;

// The flow a band that holds child reports hands to them. It follows its
// parent flow; when a child needs a new area, it closes the band's piece on
// the old page (its band-height objects reach the area's bottom), lets the
// parent move on (new page, headers) and draws the band's reprinted objects
// at the top of the new piece.
class BandFlow : public Flow {
public:
    BandFlow(FillContext& context, Flow& parent, const BandContent& content, double bandTop);

    int pageIndex() const override { return parent_.pageIndex(); }
    double left() const override { return parent_.left(); }
    double width() const override { return parent_.width(); }
    double y() const override { return parent_.y(); }
    double freshHeight() const override { return parent_.freshHeight(); }
    void advance(double h) override { parent_.advance(h); }
    bool hasContent() const override { return parent_.hasContent(); }
    void markContent() override { parent_.markContent(); }
    bool freshArea() const override { return parent_.freshArea(); }
    FlowState state() const override { return parent_.state(); }
    void restore(const FlowState& state) override { parent_.restore(state); }

    // Top of the band's current piece and how many times it moved on.
    double pieceTop() const { return pieceTop_; }
    int breaks() const { return breaks_; }

    // A band-height object drawn in the current piece, sized when the piece
    // closes.
    void addSized(size_t itemIndex, size_t primitiveIndex);
    // Sizes the current piece's band-height objects to end at pieceBottom.
    void closePiece(double pieceBottom);

protected:
    double areaBottom() const override { return parent_.bottom(); }
    void doBreakArea() override;

private:
    struct Sized {
        size_t item;
        int page;
        size_t primitive;
    };

    QRectF pageRect(const LaidItem& item) const;

    FillContext& context_;
    Flow& parent_;
    const BandContent& content_;
    double pieceTop_;
    int breaks_ = 0;
    std::vector<Sized> sized_;
};

} // namespace r08

#pragma once

#include "BandContent.h"

#include <functional>

namespace r08 {

class Flow;
struct FillContext;

// Lays a measured band without child reports at the flow's position.
//
// A band that fits is placed whole. One that does not fit moves whole to a
// fresh area, unless it holds memo text that may continue: then it is cut at
// the bottom of the area, the memo's lines that fit stay, and the rest of
// the band continues at the top of the next area, where the objects marked
// to reprint are drawn again. A band taller than a whole area is always cut;
// objects kept together move to the next area whole when they fit one.
class StaticBandPlacer {
public:
    StaticBandPlacer(FillContext& context, Flow& flow);

    // remeasure gives the band measured again after a move to a fresh area
    // (page numbers may have changed).
    void place(BandContent content, const std::function<BandContent()>& remeasure);

private:
    struct ItemState {
        double top = 0;
        double height = 0;
        QStringList lines;  // what is left of a text that continues
        bool done = false;
    };

    void placeWhole(const BandContent& content);
    bool headFits(const BandContent& content) const;
    void placePieces(const BandContent& content);
    bool placePiece(const BandContent& content, std::vector<ItemState>& states, double offset, double pieceEnd,
                    bool firstPiece, bool lastPiece);
    void placeCrossing(const BandContent& content, size_t index, std::vector<ItemState>& states, double offset,
                       double cut, bool& placed);
    void moveWithContents(const BandContent& content, std::vector<ItemState>& states, size_t index, double delta);
    void emitItem(const LaidItem& item, const QRectF& bandRect, double offset, const QStringList* lines = nullptr);

    FillContext& context_;
    Flow& flow_;
    double pieceTop_ = 0;
    bool pieceFresh_ = false;
};

} // namespace r08

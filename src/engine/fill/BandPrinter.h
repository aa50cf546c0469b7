#pragma once

#include "BandContent.h"

namespace r08 {
class TppBand;
}

namespace r08 {

class BandFlow;
class Flow;
struct FillContext;

// Prints one band at a flow's position: fires its BeforePrint, measures it
// for the current record and lays it out, with its child reports.
class BandPrinter {
public:
    BandPrinter(FillContext& context, Flow& flow);

    // A band that counts as content makes its area non-empty (headers do not).
    void print(TppBand* band, bool countsAsContent);
    // The band's own objects at their designed places and height, without
    // its child reports and what they push down; BeforePrint is not fired
    // again (the caller has just tried the band whole).
    void printOwnObjects(const TppBand& band);

private:
    BandContent measure(const TppBand& band);
    void printWithChildren(const TppBand& band, BandContent content);
    void placeFixedItems(const BandContent& content, BandFlow& bandFlow, double bandTop);
    double placeDeferred(const BandContent& content, size_t index, BandFlow& bandFlow, double y);
    double runChild(const LaidItem& item, BandFlow& bandFlow, double y);

    FillContext& context_;
    Flow& flow_;
};

} // namespace r08

#pragma once

#include "BandContent.h"

#include <QHash>

#include <vector>

namespace r08 {
class TppBand;
class TppComponent;
class TppCustomText;

struct FillContext;

// Turns a band's visible printables into items: texts are read for the
// current record and broken into lines, stretching objects grow, shifted
// objects move below their anchors, the band grows with its contents.
class BandMeasurer {
public:
    BandMeasurer(FillContext& context, int pageNumber);

    BandContent measure(const TppBand& band, double areaWidth);

private:
    void addComponents(const std::vector<TppComponent*>& components, int container, bool keepWhole,
                       bool insideDeferred);
    void moveItem(size_t index, double newTop);
    LaidItem makeItem(const TppComponent& component, int container, bool keepWhole);
    void makeText(LaidItem& item, const TppCustomText& text);
    QString textOf(const TppCustomText& text, bool& showsPageCount) const;
    void resolveShifts();
    double effectiveEnd(const TppComponent* source, int depth);
    void growRegions();
    void finishHeights(BandContent& content, const TppBand& band);
    void sizeParentRelative(BandContent& content);

    FillContext& context_;
    int pageNumber_;
    double areaWidth_ = 0;
    std::vector<LaidItem> items_;
    QHash<const TppComponent*, int> index_;
};

} // namespace r08

#include "TppRegion.h"

namespace r08 {

TppRegion::TppRegion(TppContainer* container)
    : TppComponent(container)
{
    // No fill and no outline unless asked for.
    brush_.setStyle(bsClear);
    pen_.setStyle(psClear);
}

TppRegion::~TppRegion() { deleteComponents(); }

bool TppRegion::isDynamic() const
{
    if (!stretch_)
        return false;
    for (const TppComponent* c : components())
        if (c->isDynamic())
            return true;
    return false;
}

} // namespace r08

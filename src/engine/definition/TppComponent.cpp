/*
 * Components add themselves to their container's list when constructed and remove themselves when
 * destroyed, so the list holds the live components in creation order.
 */
#include "TppComponent.h"

#include <algorithm>

namespace r08 {

TppComponent::TppComponent(TppContainer* container)
    : QObject(container->containerObject())
    , container_(container)
{
    container_->components_.push_back(this);
}

TppComponent::~TppComponent()
{
    auto& list = container_->components_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TppContainer::deleteComponents()
{
    // Each delete runs ~TppComponent, which erases that entry, so the list shrinks until it is
    // empty.
    while (!components_.empty())
        delete components_.back();
}

void TppComponent::setBounds(double left, double top, double width, double height)
{
    rect_ = QRectF(left, top, width, height);
}

} // namespace r08

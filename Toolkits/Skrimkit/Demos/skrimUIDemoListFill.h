#pragma once
// Fills two scrollable areas with generated items cloned from one prototype: a horizontal list placed by
// hand with an end marker kept just after its last item, and a vertical list in a layout container, new items
// always going before the container's last item.
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

namespace Skrimkit
{
class skrimUIScrollableArea;

class skrimUIDemoListFill : public skrimUIDemoBase
{
    ORVEL_CLASS(skrimUIDemoListFill)
public:
    ORVEL_DECLARE_FIELD(itemPrototype, managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD(horizontalArea, managed::Ref<skrimUIScrollableArea>);
    ORVEL_DECLARE_FIELD(endMarker, managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD(verticalArea, managed::Ref<skrimUIScrollableArea>);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(FillListItem, void(OrvelEngine::Transform* item));
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(AddHorizontalItemsRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(AddVerticalItemsRoutine, managed::Enumerator());

private:
    void AddHorizontalItem(float x);
    void PlaceEndMarker(float x);
    void AddVerticalItem();
};
} // namespace Skrimkit

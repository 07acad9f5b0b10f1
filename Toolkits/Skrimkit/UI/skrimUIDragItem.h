#pragma once
// Drags its object under the finger or mouse that pressed its item, in the view plane of the UI camera that draws
// the object's layer, keeping the object's depth.
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUIItem;

class skrimUIDragItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIDragItem)
public:
    ORVEL_DECLARE_FIELD(uiItem, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(dragOffset, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(isDragging, (.NotSerialized()), bool);

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(BeginDrag, void());
    ORVEL_DECLARE_METHOD(EndDrag, void());
    ORVEL_DECLARE_METHOD(UpdateDragPosition, void());
    // Where the object goes for the item's touch; without a UI camera for its layer, where it is now.
    ORVEL_DECLARE_METHOD(CalculateDragPosition, OrvelEngine::Vector3());
};
} // namespace Skrimkit

#pragma once
// OrvelEngine.UI.UiRaycasterBase: turns a pointer position into hits appended to the event system's one list.
// A raycaster is in UiRaycasterRegistry exactly while it is enabled. Its two priorities lead the event system's
// sort of the hits; the base answers the smallest value for both.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiRaycastResult.h"

namespace OrvelEngine::UI
{
class UiPointerEventData;


class UiRaycasterBase : public UiBehaviourBase
{
    ORVEL_CLASS(UiRaycasterBase)
public:
    using ResultList = System::Collections::Generic::List<UiRaycastResult>;

    ORVEL_DECLARE_VIRTUAL(Raycast, void(UiPointerEventData* eventData, ResultList* resultAppendList));
    ORVEL_DECLARE_VIRTUAL(get_eventCamera, managed::Ref<Camera>());
    ORVEL_DECLARE_VIRTUAL(get_priority, int32_t());
    ORVEL_DECLARE_VIRTUAL(get_sortOrderPriority, int32_t());
    ORVEL_DECLARE_VIRTUAL(get_renderOrderPriority, int32_t());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace OrvelEngine::UI

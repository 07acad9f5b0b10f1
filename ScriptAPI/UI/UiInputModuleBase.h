#pragma once
// OrvelEngine.UI.UiInputModuleBase: the base of the modules that turn one kind of device input into canvas UI
// events. The event system on the same game object picks one module, activates it and lets it process each frame;
// every module is ticked each frame whether it is current or not. The base keeps the reusable event data and the
// shared steps: the first hit that still exists, an axis's move direction, and the hover update that tells only
// the objects below the common ancestor that the pointer left or entered.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiRaycastResult.h"

namespace OrvelEngine::UI
{
class UiEventSystem;
class UiPointerEventData;

// The dead zone of navigation input.
inline constexpr float kDefaultMoveDeadZone = 0.6f;

class UiInputModuleBase : public UiBehaviourBase
{
    ORVEL_CLASS(UiInputModuleBase)
public:
    using ResultList = System::Collections::Generic::List<UiRaycastResult>;

    ORVEL_DECLARE_FIELD_WITH(raycastResultCache, (.Protected().NotSerialized()), managed::Ref<ResultList>);
    ORVEL_DECLARE_FIELD_WITH(axisEventData, (.Private().NotSerialized()), managed::Ref<UiAxisEventData>);
    ORVEL_DECLARE_FIELD_WITH(eventSystem, (.Private().NotSerialized()), managed::Ref<UiEventSystem>);
    ORVEL_DECLARE_FIELD_WITH(baseEventData, (.Private().NotSerialized()), managed::Ref<UiEventData>);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(Process, void());
    ORVEL_DECLARE_VIRTUAL(SharedAxisEventData, managed::Ref<UiAxisEventData>(float x, float y, float deadZone));
    ORVEL_DECLARE_VIRTUAL(SharedEventData, managed::Ref<UiEventData>());
    ORVEL_DECLARE_VIRTUAL(IsPointerOverObject, bool(int32_t pointerId));
    ORVEL_DECLARE_VIRTUAL(WantsActivation, bool());
    ORVEL_DECLARE_VIRTUAL(Deactivate, void());
    ORVEL_DECLARE_VIRTUAL(Activate, void());
    ORVEL_DECLARE_VIRTUAL(TickModule, void());
    ORVEL_DECLARE_VIRTUAL(IsSupported, bool());

    managed::Ref<UiEventSystem> get_eventSystem() { return eventSystem; }
    ORVEL_EXPOSE(get_eventSystem);
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());

    // The first result whose hit object exists; all zero (the normal too) when there is none.
    ORVEL_DECLARE_STATIC_METHOD(FindFirstRaycast, UiRaycastResult(ResultList* candidates));
    // None inside the dead zone (and for NaN input); otherwise the larger component's direction, vertical on a tie.
    ORVEL_DECLARE_STATIC_METHOD(MoveDirectionFromVector, UiMoveDirection(float x, float y, float deadZone));
    // The ancestor nearest to a that is also on b's chain (each object counts as its own ancestor).
    ORVEL_DECLARE_STATIC_METHOD(NearestCommonAncestor, managed::Ref<GameObject>(GameObject* a, GameObject* b));
    ORVEL_DECLARE_METHOD(UpdateHoverTarget, void(UiPointerEventData* eventData, GameObject* newTarget));
};
} // namespace OrvelEngine::UI

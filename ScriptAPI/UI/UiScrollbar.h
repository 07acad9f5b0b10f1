#pragma once
// OrvelEngine.UI.UiScrollbar: a selectable whose handle (a child rect transform) slides along one axis of its
// parent. The value runs from 0 to 1, optionally in steps; the size is the handle's share of the track. The
// handle is dragged, the track held to page towards the pointer, and moves along the bar's axis change the value
// (moves across it navigate).
#include <cstdint>

#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
// The direction the value grows in.
enum class UiScrollbarDirection : int32_t
{
    Rightward = 0,
    Leftward = 1,
    Upward = 2,
    Downward = 3,
};
ORVEL_DECLARE_ENUM(UiScrollbarDirection);

class UiScrollbarValueEvent : public Events::EngineEvent<float>
{
    ORVEL_CLASS(UiScrollbarValueEvent)
public:
    void Ctor() { Events::EngineEvent<float>::Ctor(); }
};

class UiScrollbar : public UiSelectable
{
    ORVEL_CLASS(UiScrollbar)
public:
    static constexpr float kDefaultSize = 0.2f;

    ORVEL_DECLARE_FIELD_WITH(handle, (.Private().template Attribute<SerializeField>()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(direction, (.Private().template Attribute<SerializeField>()), UiScrollbarDirection);
    ORVEL_DECLARE_FIELD_WITH(rawValue, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(size, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(stepCount, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(valueChanged, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<UiScrollbarValueEvent>);
    ORVEL_DECLARE_FIELD_WITH(handleArea, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(grabOffset, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(tracker, (.Private().NotSerialized()), DrivenPropertyTracker);
    ORVEL_DECLARE_FIELD_WITH(repeatRoutine, (.Private().NotSerialized()), managed::Ref<Coroutine>);
    ORVEL_DECLARE_FIELD_WITH(holdingWithoutDrag, (.Private().NotSerialized()), bool);

    void Ctor();
    // The stepped value when there are two steps or more.
    ORVEL_DECLARE_METHOD(get_value, float());
    void set_value(float value) { SetValue(value, true); }
    ORVEL_EXPOSE(set_value);
    void SetValue(float value) { SetValue(value, true); }
    ORVEL_EXPOSE_AS(SetValue, void (UiScrollbar::*)(float));
    // Compares the previous raw value with the new stepped one; raises valueChanged only when notify.
    void SetValue(float value, bool notify);
    ORVEL_EXPOSE_AS(SetValue, void (UiScrollbar::*)(float, bool));
    float get_size() { return size; }
    ORVEL_EXPOSE(get_size);
    ORVEL_DECLARE_METHOD(set_size, void(float value));
    int32_t get_stepCount() { return stepCount; }
    ORVEL_EXPOSE(get_stepCount);
    ORVEL_DECLARE_METHOD(set_stepCount, void(int32_t value));
    UiScrollbarDirection get_direction() { return direction; }
    ORVEL_EXPOSE(get_direction);
    ORVEL_DECLARE_METHOD(set_direction, void(UiScrollbarDirection value));
    managed::Ref<RectTransform> get_handle() { return handle; }
    ORVEL_EXPOSE(get_handle);
    ORVEL_DECLARE_METHOD(set_handle, void(RectTransform* value));
    managed::Ref<UiScrollbarValueEvent> get_valueChanged() { return valueChanged; }
    ORVEL_EXPOSE(get_valueChanged);
    void set_valueChanged(UiScrollbarValueEvent* value) { valueChanged = value; }
    ORVEL_EXPOSE(set_valueChanged);
    ORVEL_DECLARE_METHOD(get_moveStep, float());
    ORVEL_DECLARE_METHOD(SetDirection, void(UiScrollbarDirection value, bool flipLayout));
    void Rebuild(UiCanvasUpdatePhase) {}
    ORVEL_EXPOSE(Rebuild);

    ORVEL_DECLARE_METHOD(CacheHandleArea, void());
    ORVEL_DECLARE_METHOD(LayoutHandle, void());
    ORVEL_DECLARE_METHOD(CanDrag, bool(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(DragTo, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePotentialDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleBeginDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(UiPointerEventData* eventData));
    // One page towards the pointer now, then one a frame while the pointer stays down off the handle.
    ORVEL_DECLARE_METHOD(PageWhileHeld, managed::Enumerator(managed::Ref<UiPointerEventData> eventData));

    ORVEL_OVERRIDE(HandlePointerDown, void(UiPointerEventData* eventData));
    ORVEL_OVERRIDE(HandlePointerUp, void(UiPointerEventData* eventData));
    ORVEL_OVERRIDE(HandleMove, void(UiAxisEventData* eventData));
    ORVEL_OVERRIDE(NeighbourLeft, managed::Ref<UiSelectable>());
    ORVEL_OVERRIDE(NeighbourRight, managed::Ref<UiSelectable>());
    ORVEL_OVERRIDE(NeighbourUp, managed::Ref<UiSelectable>());
    ORVEL_OVERRIDE(NeighbourDown, managed::Ref<UiSelectable>());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnRectTransformDimensionsChange, void());

private:
    int32_t Axis() const;
    bool Reversed() const;
    // Stored data is outside input: a size that is not a number reads as the default.
    float Size() const;
};
} // namespace OrvelEngine::UI

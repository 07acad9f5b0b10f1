#pragma once
// OrvelEngine.UI.UiSlider: a selectable whose value runs between a minimum and a maximum, optionally in whole
// numbers. It shows the value with a fill (stretched by its anchors, or a filled image's fraction) and a handle;
// a press on the track jumps there, a drag follows the pointer less where the handle was grabbed, and moves along
// its axis step the value.
#include <cstdint>

#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
enum class UiSliderDirection : int32_t
{
    Rightward = 0,
    Leftward = 1,
    Upward = 2,
    Downward = 3,
};
ORVEL_DECLARE_ENUM(UiSliderDirection);

class UiSliderValueEvent : public Events::EngineEvent<float>
{
    ORVEL_CLASS(UiSliderValueEvent)
public:
    void Ctor() { Events::EngineEvent<float>::Ctor(); }
};

class UiSlider : public UiSelectable
{
    ORVEL_CLASS(UiSlider)
public:
    ORVEL_DECLARE_FIELD_WITH(fill, (.Private().template Attribute<SerializeField>()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(handle, (.Private().template Attribute<SerializeField>()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(direction, (.Private().template Attribute<SerializeField>()), UiSliderDirection);
    ORVEL_DECLARE_FIELD_WITH(minimum, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(maximum, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(integerOnly, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(rawValue, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(valueChanged, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<UiSliderValueEvent>);
    ORVEL_DECLARE_FIELD_WITH(fillImage, (.Private().NotSerialized()), managed::Ref<UiImage>);
    ORVEL_DECLARE_FIELD_WITH(fillTransform, (.Private().NotSerialized()), managed::Ref<Transform>);
    ORVEL_DECLARE_FIELD_WITH(fillArea, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(handleTransform, (.Private().NotSerialized()), managed::Ref<Transform>);
    ORVEL_DECLARE_FIELD_WITH(handleArea, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(grabOffset, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(tracker, (.Private().NotSerialized()), DrivenPropertyTracker);

    void Ctor();
    // Rounded halves to even when integerOnly.
    ORVEL_DECLARE_METHOD(get_value, float());
    void set_value(float value) { SetValue(value, true); }
    ORVEL_EXPOSE(set_value);
    void SetValue(float value) { SetValue(value, true); }
    ORVEL_EXPOSE_AS(SetValue, void (UiSlider::*)(float));
    // Clamped to the limits (and rounded when integerOnly); the same value raises nothing.
    void SetValue(float value, bool notify);
    ORVEL_EXPOSE_AS(SetValue, void (UiSlider::*)(float, bool));
    ORVEL_DECLARE_METHOD(get_fraction, float());
    ORVEL_DECLARE_METHOD(set_fraction, void(float value));
    float get_minimum() { return minimum; }
    ORVEL_EXPOSE(get_minimum);
    ORVEL_DECLARE_METHOD(set_minimum, void(float value));
    float get_maximum() { return maximum; }
    ORVEL_EXPOSE(get_maximum);
    ORVEL_DECLARE_METHOD(set_maximum, void(float value));
    bool get_integerOnly() { return integerOnly; }
    ORVEL_EXPOSE(get_integerOnly);
    ORVEL_DECLARE_METHOD(set_integerOnly, void(bool value));
    UiSliderDirection get_direction() { return direction; }
    ORVEL_EXPOSE(get_direction);
    ORVEL_DECLARE_METHOD(set_direction, void(UiSliderDirection value));
    managed::Ref<RectTransform> get_fill() { return fill; }
    ORVEL_EXPOSE(get_fill);
    ORVEL_DECLARE_METHOD(set_fill, void(RectTransform* value));
    managed::Ref<RectTransform> get_handle() { return handle; }
    ORVEL_EXPOSE(get_handle);
    ORVEL_DECLARE_METHOD(set_handle, void(RectTransform* value));
    managed::Ref<UiSliderValueEvent> get_valueChanged() { return valueChanged; }
    ORVEL_EXPOSE(get_valueChanged);
    void set_valueChanged(UiSliderValueEvent* value) { valueChanged = value; }
    ORVEL_EXPOSE(set_valueChanged);
    ORVEL_DECLARE_METHOD(get_moveStep, float());
    ORVEL_DECLARE_METHOD(SetDirection, void(UiSliderDirection value, bool flipLayout));
    void Rebuild(UiCanvasUpdatePhase) {}
    ORVEL_EXPOSE(Rebuild);

    ORVEL_DECLARE_METHOD(CacheParts, void());
    ORVEL_DECLARE_METHOD(LayoutVisuals, void());
    ORVEL_DECLARE_METHOD(CanDrag, bool(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(DragTo, void(UiPointerEventData* eventData, Camera* camera));
    ORVEL_DECLARE_METHOD(HandlePotentialDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(UiPointerEventData* eventData));

    ORVEL_OVERRIDE(HandlePointerDown, void(UiPointerEventData* eventData));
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
    // Limits stored as NaN or infinity read as the defaults 0 and 1.
    float Minimum() const;
    float Maximum() const;
};
} // namespace OrvelEngine::UI

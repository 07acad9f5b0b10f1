#pragma once
// The interaction and drawing shared by the GUI's sliders and scrollbars: pressing the thumb drags it, pressing the
// track pages by almost a thumb's length (repeating while held) or, without paging, jumps the thumb's centre to the
// pointer; one driver serves one call. SliderDragState is the per-control state kept between events.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvelEngine
{
class Event;
class GUIStyle;

class SliderDragState : public System::Object
{
    ORVEL_CLASS(SliderDragState)
public:
    ORVEL_DECLARE_FIELD(dragStartPos, float);
    ORVEL_DECLARE_FIELD(dragStartValue, float);
    ORVEL_DECLARE_FIELD(isDragging, bool);

    void Ctor() {}
};

class SliderDriver : public System::Object
{
    ORVEL_CLASS(SliderDriver)
public:
    // The thumb's hit box is at least this many pixels on each axis.
    static constexpr float kMinimumHitSize = 12.0f;
    static constexpr double kFirstRepeatMilliseconds = 250.0;
    static constexpr double kRepeatMilliseconds = 30.0;
    static constexpr float kPageStep = 0.9f;

    ORVEL_DECLARE_FIELD_WITH(position, (.Private()), Rect);
    ORVEL_DECLARE_FIELD_WITH(currentValue, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(size, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(start, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(end, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(slider, (.Private()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(thumb, (.Private()), managed::Ref<GUIStyle>);
    ORVEL_DECLARE_FIELD_WITH(horiz, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(id, (.Private()), int32_t);

    void Ctor(Rect inPosition, float inValue, float inSize, float inStart, float inEnd, GUIStyle* inSlider,
              GUIStyle* inThumb, bool inHoriz, int32_t inID);
    ORVEL_EXPOSE_CONSTRUCTOR(Rect, float, float, float, float, GUIStyle*, GUIStyle*, bool, int32_t);

    // The control's new value for the current event.
    ORVEL_DECLARE_METHOD(Process, float());
    ORVEL_DECLARE_METHOD(Press, float());
    ORVEL_DECLARE_METHOD(Drag, float());
    ORVEL_DECLARE_METHOD(Release, float());
    ORVEL_DECLARE_METHOD(Paint, float());

    // The derived quantities, in pixels unless they say otherwise.
    float MousePosition();
    float ThumbSize();
    float PixelsPerUnit();
    float Clamp(float value);
    Rect ThumbRect();
    Rect ThumbHitRect();
    int32_t CurrentScrollTroughSide();
    float ThumbFarEdge();
    bool SupportsPageMovements();
    float ValueForCurrentMousePosition();
    float PageMovementValue();
    void StartDraggingWithValue(float dragStartValue);
    managed::Ref<SliderDragState> DragState();

private:
    managed::Ref<Event> CurrentEvent();
};
} // namespace OrvelEngine

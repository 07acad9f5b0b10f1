#include "ScriptAPI/IMGUI/SliderDriver.h"

#include <algorithm>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(SliderDragState, System::Object, "OrvelEngine.dll", "OrvelEngine", "SliderDragState") {}
ORVEL_DEFINE_CLASS(SliderDriver, System::Object, "OrvelEngine.dll", "OrvelEngine", "SliderDriver") {}

void SliderDriver::Ctor(Rect inPosition, float inValue, float inSize, float inStart, float inEnd, GUIStyle* inSlider,
                        GUIStyle* inThumb, bool inHoriz, int32_t inID)
{
    position = inPosition;
    currentValue = inValue;
    size = inSize;
    start = inStart;
    end = inEnd;
    slider = inSlider;
    thumb = inThumb;
    horiz = inHoriz;
    id = inID;
}

Ref<Event> SliderDriver::CurrentEvent()
{
    Ref<Event> current = Event::CurrentEvent();
    managed::NullCheck(current.Get());
    return current;
}

float SliderDriver::Process()
{
    if (slider == nullptr || thumb == nullptr)
        return currentValue;
    Ref<Event> current = CurrentEvent();
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown: return Press();
    case EventType::MouseUp: return Release();
    case EventType::MouseDrag: return Drag();
    case EventType::Repaint: return Paint();
    default: return currentValue;
    }
}

float SliderDriver::Press()
{
    Ref<Event> current = CurrentEvent();
    if (!position.Contains(current->get_mousePosition()) || start == end)
        return currentValue;
    GUI::set_pageStepSide(0);
    GUIUtility::set_hotControl(id);
    current->Use();
    if (ThumbHitRect().Contains(current->get_mousePosition()))
    {
        StartDraggingWithValue(Clamp(currentValue));
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        DragState()->isDragging = false;
        GUI::set_repeatDeadline(System::DateTime::get_Now().AddMilliseconds(kFirstRepeatMilliseconds));
        GUI::set_pageStepSide(CurrentScrollTroughSide());
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    StartDraggingWithValue(value);
    return Clamp(value);
}

// A range that has collapsed since the press keeps the value rather than dividing by it.
float SliderDriver::Drag()
{
    Ref<SliderDragState> state = DragState();
    if (GUIUtility::get_hotControl() != id || !state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    Ref<Event> current = CurrentEvent();
    current->Use();
    if (start == end)
        return currentValue;
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / PixelsPerUnit());
}

float SliderDriver::Release()
{
    if (GUIUtility::get_hotControl() == id)
    {
        Ref<Event> current = CurrentEvent();
        current->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderDriver::Paint()
{
    Ref<GUIContent> none = GUIContent::get_none();
    slider->Draw(position, none, id, false);
    thumb->Draw(ThumbRect(), none, id, false);
    Ref<Event> current = CurrentEvent();
    if (GUIUtility::get_hotControl() != id || !position.Contains(current->get_mousePosition()) || start == end)
        return currentValue;
    if (ThumbRect().Contains(current->get_mousePosition()))
    {
        if (GUI::get_pageStepSide() != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    GUI::InternalRepaintEditorWindow();
    const System::DateTime now = System::DateTime::get_Now();
    if (now.CompareTo(GUI::get_repeatDeadline()) < 0 || CurrentScrollTroughSide() != GUI::get_pageStepSide())
        return currentValue;
    GUI::set_repeatDeadline(now.AddMilliseconds(kRepeatMilliseconds));
    if (SupportsPageMovements())
    {
        DragState()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return Clamp(currentValue);
}

float SliderDriver::MousePosition()
{
    Ref<Event> current = CurrentEvent();
    const Vector2 pointer = current->get_mousePosition();
    return horiz ? pointer.x - position.x : pointer.y - position.y;
}

float SliderDriver::ThumbSize()
{
    Ref<RectOffset> padding = thumb->Padding();
    if (horiz)
        return thumb->get_fixedWidth() != 0.0f ? thumb->get_fixedWidth() : float(padding->get_horizontal());
    return thumb->get_fixedHeight() != 0.0f ? thumb->get_fixedHeight() : float(padding->get_vertical());
}

float SliderDriver::PixelsPerUnit()
{
    Ref<RectOffset> padding = slider->Padding();
    if (horiz)
        return (position.width - float(padding->get_horizontal()) - ThumbSize()) / (end - start);
    return (position.height - float(padding->get_vertical()) - ThumbSize()) / (end - start);
}

float SliderDriver::Clamp(float value)
{
    const float low = std::min(start, end), high = std::max(start, end) - size;
    if (value < low)
        return low;
    return value > high ? high : value;
}

Rect SliderDriver::ThumbRect()
{
    Ref<RectOffset> padding = slider->Padding();
    const float u = PixelsPerUnit(), c = Clamp(currentValue), extent = ThumbSize();
    const float pl = float(padding->get_left()), pt = float(padding->get_top());
    const float ph = float(padding->get_horizontal()), pv = float(padding->get_vertical());
    if (horiz)
    {
        if (start < end)
            return Rect(u * (c - start) + position.x + pl, position.y + pt, u * size + extent, position.height - pv);
        return Rect(u * (c + size - start) + position.x + pl, position.y, extent - u * size, position.height);
    }
    if (start < end)
        return Rect(position.x + pl, u * (c - start) + position.y + pt, position.width - ph, u * size + extent);
    return Rect(position.x + pl, u * (c + size - start) + position.y + pt, position.width - ph, extent - u * size);
}

Rect SliderDriver::ThumbHitRect()
{
    Rect rect = ThumbRect();
    if (rect.width < kMinimumHitSize)
    {
        rect.x -= (kMinimumHitSize - rect.width) / 2.0f;
        rect.width = kMinimumHitSize;
    }
    if (rect.height < kMinimumHitSize)
    {
        rect.y -= (kMinimumHitSize - rect.height) / 2.0f;
        rect.height = kMinimumHitSize;
    }
    return rect;
}

int32_t SliderDriver::CurrentScrollTroughSide()
{
    Ref<Event> current = CurrentEvent();
    const Vector2 pointer = current->get_mousePosition();
    const Rect thumbRect = ThumbRect();
    const float along = horiz ? pointer.x : pointer.y;
    return along > (horiz ? thumbRect.x : thumbRect.y) ? 1 : -1;
}

float SliderDriver::ThumbFarEdge()
{
    const Rect thumbRect = ThumbRect();
    return horiz ? thumbRect.x + thumbRect.width - position.x : thumbRect.y + thumbRect.height - position.y;
}

bool SliderDriver::SupportsPageMovements() { return size != 0.0f && GUI::get_usePageScrollbars(); }

float SliderDriver::ValueForCurrentMousePosition()
{
    const Rect thumbRect = ThumbRect();
    const float half = (horiz ? thumbRect.width : thumbRect.height) / 2.0f;
    return start + (MousePosition() - half) / PixelsPerUnit() - size / 2.0f;
}

float SliderDriver::PageMovementValue()
{
    float step = kPageStep * size;
    if (start > end)
        step = -step;
    return MousePosition() > ThumbFarEdge() ? Clamp(currentValue + step) : Clamp(currentValue - step);
}

void SliderDriver::StartDraggingWithValue(float dragStartValue)
{
    Ref<SliderDragState> state = DragState();
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

Ref<SliderDragState> SliderDriver::DragState()
{
    Ref<System::Object> state = GUIUtility::StateObjectFor(managed::TypeOfClass<SliderDragState>(), id);
    return managed::Cast<SliderDragState>(state);
}
} // namespace OrvelEngine

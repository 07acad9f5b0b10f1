// The GUI's scrollbars, clip areas and scroll views.
#include <algorithm>
#include <cmath>

#include "Platform/Managed/String.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/ScrollViewStatus.h"
#include "ScriptAPI/RectOffset.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ScrollViewStatus, System::Object, "OrvelEngine.dll", "OrvelEngine", "ScrollViewStatus") {}

namespace
{
Ref<GUIStyle> PartStyle(GUIStyle* bar, const char* suffix)
{
    Ref<String> barName = managed::NullCheck(bar)->get_name();
    std::string name = barName != nullptr ? barName->ToUtf8() : std::string();
    Ref<String> partName = String::New(name + suffix);
    Ref<GUISkin> skin = GUI::get_skin();
    return managed::NullCheck(skin.Get())->StyleByName(partName);
}

Event* CurrentOf(Ref<Event>& holder)
{
    holder = Event::CurrentEvent();
    return managed::NullCheck(holder.Get());
}

bool IsBlankStyle(GUIStyle* style)
{
    return style == GUIStyle::Blank().Get();
}

void TakeIdleBarIds()
{
    GUIUtility::GetControlID(GUI::scrollerHint, FocusType::Passive);
    GUIUtility::GetControlID(GUI::holdButtonHint, FocusType::Passive);
    GUIUtility::GetControlID(GUI::holdButtonHint, FocusType::Passive);
}

// A bar not shown still takes its IDs; its offset is 0 under a real bar style, else kept within the room.
float IdleBarOffset(GUIStyle* bar, float offset, float room)
{
    TakeIdleBarIds();
    return !IsBlankStyle(bar) ? 0.0f : std::clamp(offset, 0.0f, std::max(room, 0.0f));
}
} // namespace

float GUI::ScrollBarH(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* style)
{
    Ref<GUIStyle> thumb = PartStyle(style, "thumb");
    Ref<GUIStyle> left = PartStyle(style, "leftbutton");
    Ref<GUIStyle> right = PartStyle(style, "rightbutton");
    return ScrollBarCore(position, value, size, leftValue, rightValue, style, thumb, left, right, true);
}

float GUI::ScrollBarV(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style)
{
    Ref<GUIStyle> thumb = PartStyle(style, "thumb");
    Ref<GUIStyle> up = PartStyle(style, "upbutton");
    Ref<GUIStyle> down = PartStyle(style, "downbutton");
    return ScrollBarCore(position, value, size, topValue, bottomValue, style, thumb, up, down, false);
}

float GUI::ScrollBarCore(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                         GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const int32_t id = GUIUtility::GetControlID(scrollerHint, FocusType::Passive, position);
    GUIStyle* l = managed::NullCheck(leftButton);
    GUIStyle* r = managed::NullCheck(rightButton);
    Rect sliderPart, first, second;
    if (horizontal)
    {
        sliderPart = Rect(position.x + l->get_fixedWidth(), position.y,
                          position.width - l->get_fixedWidth() - r->get_fixedWidth(), position.height);
        first = Rect(position.x, position.y, l->get_fixedWidth(), position.height);
        second = Rect(position.get_xMax() - r->get_fixedWidth(), position.y, r->get_fixedWidth(), position.height);
    }
    else
    {
        sliderPart = Rect(position.x, position.y + l->get_fixedHeight(), position.width,
                          position.height - l->get_fixedHeight() - r->get_fixedHeight());
        first = Rect(position.x, position.y, position.width, l->get_fixedHeight());
        second = Rect(position.x, position.get_yMax() - r->get_fixedHeight(), position.width, r->get_fixedHeight());
    }
    value = SliderBar(sliderPart, value, size, leftValue, rightValue, slider, thumb, horizontal, id);
    Ref<Event> holder;
    const bool wasMouseUp = CurrentOf(holder)->get_type() == EventType::MouseUp;
    const float dir = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollArrow(id, first, l))
        value -= scrollerStep * dir;
    if (ScrollArrow(id, second, r))
        value += scrollerStep * dir;
    if (wasMouseUp && CurrentOf(holder)->get_type() == EventType::Used)
        repeatingScrollerId = 0;
    if (leftValue < rightValue)
        return std::clamp(value, leftValue, std::max(leftValue, rightValue - size));
    return std::clamp(value, rightValue, std::max(rightValue, leftValue - size));
}

bool GUI::ScrollArrow(int32_t scrollerID, Rect position, GUIStyle* style)
{
    InitializeStatics();
    Ref<GUIContent> none = GUIContent::get_none();
    if (!HoldButton(position, none, style, FocusType::Passive))
        return false;
    const bool first = repeatingScrollerId != scrollerID;
    repeatingScrollerId = scrollerID;
    const System::DateTime now = System::DateTime::get_Now();
    bool result = false;
    if (first)
    {
        s_RepeatDeadline = now.AddMilliseconds(250.0);
        result = true;
    }
    else if (!(now < s_RepeatDeadline))
    {
        s_RepeatDeadline = now.AddMilliseconds(30.0);
        result = true;
    }
    Ref<Event> holder;
    if (CurrentOf(holder)->get_type() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return result;
}

void GUI::OpenClipArea(Rect position, GUIContent* content, GUIStyle* style)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const int32_t id = GUIUtility::GetControlID(clipAreaHint, FocusType::Passive);
    Ref<GUIContent> none = GUIContent::get_none();
    if (!(content == none.Get() && IsBlankStyle(style)))
    {
        Ref<Event> holder;
        Event* e = CurrentOf(holder);
        if (e->get_type() == EventType::Repaint)
            managed::NullCheck(style)->Draw(position, content, id, false);
        else if (position.Contains(e->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
}

void GUI::CloseClipArea()
{
    GUIClip::Pop();
}

Vector2 GUI::OpenScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                            bool alwaysShowVertical, GUIStyle* horizontalBar, GUIStyle* verticalBar,
                            GUIStyle* background)
{
    InitializeStatics();
    GUIUtility::RequireGUIPass();
    const int32_t id = GUIUtility::GetControlID(scrollViewHint, FocusType::Passive);
    Ref<System::Object> stateObject = GUIUtility::StateObjectFor(managed::TypeOfClass<ScrollViewStatus>(), id);
    Ref<ScrollViewStatus> status(managed::Cast<ScrollViewStatus>(stateObject));
    if (status->wheelMoved)
    {
        scrollPosition = status->scrollOffset;
        status->wheelMoved = false;
    }
    status->frame = position;
    status->scrollOffset = scrollPosition;
    status->viewArea = viewRect;
    status->visibleArea = Rect(viewRect.x, viewRect.y, position.width, position.height);
    scrollViewStack->Push(status);
    Rect clip = position;
    Ref<Event> holder;
    Event* e = CurrentOf(holder);
    const EventType type = e->get_type();
    if (type == EventType::Layout)
    {
        TakeIdleBarIds();
        TakeIdleBarIds();
    }
    else if (type != EventType::Used)
    {
        GUIStyle* hs = managed::NullCheck(horizontalBar);
        GUIStyle* vs = managed::NullCheck(verticalBar);
        Ref<RectOffset> hsMargin = hs->Margin();
        Ref<RectOffset> vsMargin = vs->Margin();
        const float barHeight = hs->get_fixedHeight() + float(hsMargin->get_top());
        const float barWidth = vs->get_fixedWidth() + float(vsMargin->get_left());
        bool needH = alwaysShowHorizontal || viewRect.width > clip.width;
        if (needH)
        {
            status->visibleArea.height -= barHeight;
            clip.height -= barHeight;
        }
        const bool needV = alwaysShowVertical || viewRect.height > clip.height;
        if (needV)
        {
            status->visibleArea.width -= barWidth;
            clip.width -= barWidth;
            if (!needH && viewRect.width > clip.width)
            {
                needH = true;
                status->visibleArea.height -= barHeight;
                clip.height -= barHeight;
            }
        }
        if (type == EventType::Repaint && !IsBlankStyle(background))
            managed::NullCheck(background)->Draw(position, position.Contains(e->get_mousePosition()), false,
                                                 needH && needV, false);
        if (needH && !IsBlankStyle(hs))
        {
            scrollPosition.x = ScrollBarH(Rect(position.x, position.get_yMax() - hs->get_fixedHeight(), clip.width,
                                               hs->get_fixedHeight()),
                                          scrollPosition.x, clip.width, 0.0f, viewRect.width, hs);
        }
        else
        {
            scrollPosition.x = IdleBarOffset(hs, scrollPosition.x, viewRect.width - position.width);
        }
        if (needV && !IsBlankStyle(vs))
        {
            scrollPosition.y = ScrollBarV(Rect(clip.get_xMax() + float(vsMargin->get_left()), clip.y,
                                               vs->get_fixedWidth(), clip.height),
                                          scrollPosition.y, clip.height, 0.0f, viewRect.height, vs);
        }
        else
        {
            scrollPosition.y = IdleBarOffset(vs, scrollPosition.y, viewRect.height - position.height);
        }
    }
    GUIClip::Push(clip,
                  Vector2(std::nearbyint(-scrollPosition.x - viewRect.x), std::nearbyint(-scrollPosition.y - viewRect.y)),
                  Vector2(0, 0), false);
    return scrollPosition;
}

void GUI::CloseScrollView(bool handleWheel)
{
    InitializeStatics();
    if (scrollViewStack->get_Count() == 0)
        managed::RaiseInvalidOperation("A scroll view was closed that was never opened.");
    Ref<ScrollViewStatus> status(managed::Cast<ScrollViewStatus>(scrollViewStack->Peek()));
    GUIUtility::RequireGUIPass();
    GUIClip::Pop();
    scrollViewStack->Pop();
    Ref<Event> holder;
    Event* e = CurrentOf(holder);
    if (!handleWheel || e->get_type() != EventType::ScrollWheel || !status->frame.Contains(e->get_mousePosition()))
        return;
    // The upper bound never drops below 0: a view smaller than its frame stays at offset 0.
    const Vector2 delta = e->get_delta();
    const float roomX = std::max(status->viewArea.width - status->visibleArea.width, 0.0f);
    const float roomY = std::max(status->viewArea.height - status->visibleArea.height, 0.0f);
    status->scrollOffset.x = std::clamp(status->scrollOffset.x + delta.x * 20.0f, 0.0f, roomX);
    status->scrollOffset.y = std::clamp(status->scrollOffset.y + delta.y * 20.0f, 0.0f, roomY);
    status->wheelMoved = true;
    e->Use();
}
} // namespace OrvelEngine

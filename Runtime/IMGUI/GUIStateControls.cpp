// The two controls the engine implements natively: the button and the label.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"

namespace
{
constexpr int32_t kGUIButtonHint = 2001146706;

bool GUIPointerInside(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}
} // namespace

GUIStyleDrawSlots& GetGUIStyleDrawSlots()
{
    static GUIStyleDrawSlots slots = {nullptr, nullptr};
    return slots;
}

bool GUIState::DoButton(const Rectf& rect, GUIContent* content, GUIStyle* style)
{
    const int32_t id = GetControlIDWithRect(kGUIButtonHint, 0, rect);
    InputEvent& e = *event;
    int32_t& hot = persistent->hotControl;
    switch (GetEventTypeForControl(e, id))
    {
    case kInputEventPointerDown:
        if (GUIPointerInside(rect, e.mousePosition))
        {
            hot = id;
            e.type = kInputEventUsed;
        }
        return false;
    case kInputEventPointerUp:
        if (hot != id)
            return false;
        hot = 0;
        e.type = kInputEventUsed;
        return GUIPointerInside(rect, e.mousePosition);
    case kInputEventPointerDrag:
        if (hot == id)
            e.type = kInputEventUsed;
        return false;
    case kInputEventKeyPress:
        if (e.character == ' ' && keyboardFocus == id)
        {
            e.type = kInputEventUsed;
            return true;
        }
        return false;
    case kInputEventRepaint:
        if (style != nullptr && GetGUIStyleDrawSlots().drawControl != nullptr)
            GetGUIStyleDrawSlots().drawControl(*style, rect, content, id, false);
        return false;
    default:
        return false;
    }
}

void GUIState::DoLabel(const Rectf& rect, GUIContent* content, GUIStyle* style)
{
    if (event->type == kInputEventRepaint && style != nullptr && GetGUIStyleDrawSlots().drawPlain != nullptr)
        GetGUIStyleDrawSlots().drawPlain(*style, rect, content);
}

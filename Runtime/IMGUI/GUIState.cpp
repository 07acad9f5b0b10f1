#include "Runtime/IMGUI/GUIState.h"

#include <limits>

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
GUIState* s_GUIState = nullptr;
// Allocated with the first state and never freed: hot control and IDs outlive a re-created state.
GUIPersistentState* s_GUIPersistentState = nullptr;

constexpr int32_t kGUIFocusNative = 0;
constexpr int32_t kGUIFocusPassive = 2;

int32_t TakeNextControlId(GUIPersistentState& persistent)
{
    const int32_t id = persistent.nextControlId;
    persistent.nextControlId = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    return id;
}
} // namespace

void ControlIdList::BeginPass()
{
    cursor = 0;
    tabState = kFocusNotSeen;
    firstFocusable = lastFocusable = previousFocusable = nextFocusable = -1;
    hasKeyboardFocus = false;
}

GUIState::GUIState()
{
    if (s_GUIPersistentState == nullptr)
        s_GUIPersistentState = ORVEL_NEW(GUIPersistentState, kMemManager)();
    persistent = s_GUIPersistentState;
    event = &m_MasterEvent;
}

GUIState::~GUIState()
{
    DeleteWindowList(windowList);
}

void GUIState::Create()
{
    if (s_GUIState == nullptr)
        s_GUIState = ORVEL_NEW(GUIState, kMemManager)();
}

void GUIState::Destroy()
{
    ORVEL_DELETE(s_GUIState, kMemManager);
    s_GUIState = nullptr;
}

GUIState& GetGUIState()
{
    GUIState::Create();
    return *s_GUIState;
}

void GUIState::SetEvent(const InputEvent& newEvent)
{
    // The script side points its current event at the master record again.
    ScriptingManager* scripting = GetScriptingManager();
    if (scripting != nullptr && scripting->GetCommonClasses().makeMasterEventCurrent)
    {
        ScriptingInvocationNoArgs makeCurrent(scripting->GetCommonClasses().makeMasterEventCurrent);
        makeCurrent.Invoke();
    }
    *event = newEvent;
}

void GUIState::BeginPass(ControlIdList& list)
{
    currentIdList = &list;
    backgroundColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    list.BeginPass();
    ++guiDepth;
}

void GUIState::EndPass()
{
    currentIdList = nullptr;
    --guiDepth;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType)
{
    if (currentIdList == nullptr)
        return TakeNextControlId(*persistent);
    if (event->type == kInputEventUsed)
        return -1;
    ControlIdList& list = *currentIdList;
    const bool focusable = focusType != kGUIFocusNative && focusType != kGUIFocusPassive;
    int32_t id = 0;
    const int32_t count = static_cast<int32_t>(list.entries.size());
    int32_t match = -1;
    for (int32_t i = list.cursor; i < count; ++i)
        if (list.entries[size_t(i)].hint == hint)
        {
            match = i;
            break;
        }
    if (match >= 0)
    {
        list.cursor = match + 1;
        id = list.entries[size_t(match)].id;
    }
    if (id == 0)
    {
        id = TakeNextControlId(*persistent);
        list.entries.push_back(ControlIdList::Entry{hint, id, focusable});
        list.cursor = static_cast<int32_t>(list.entries.size());
    }
    if (event->type == kInputEventKeyPress && focusable)
    {
        if (list.tabState == ControlIdList::kFocusNotSeen)
        {
            if (list.firstFocusable == -1)
                list.firstFocusable = id;
            if (id == keyboardFocus)
            {
                list.tabState = ControlIdList::kFocusJustSeen;
                list.hasKeyboardFocus = true;
            }
            else
                list.previousFocusable = id;
        }
        else if (list.tabState == ControlIdList::kFocusJustSeen)
        {
            list.nextFocusable = id;
            list.tabState = ControlIdList::kFocusNextFound;
        }
        list.lastFocusable = id;
    }
    return id;
}

int32_t GUIState::GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf&)
{
    return GetControlID(hint, focusType);
}

int32_t GUIState::CycleKeyboardFocus(std::span<ControlIdList* const> lists, bool forward)
{
    const int32_t count = static_cast<int32_t>(lists.size());
    if (count == 0)
        return 0;
    int32_t current = -1;
    for (int32_t i = 0; i < count; ++i)
        if (lists[size_t(i)]->hasKeyboardFocus)
        {
            current = i;
            break;
        }
    if (forward)
    {
        if (current >= 0 && lists[size_t(current)]->nextFocusable != -1)
            return lists[size_t(current)]->nextFocusable;
        const int32_t start = current >= 0 ? current + 1 : 0;
        for (int32_t step = 0; step < count; ++step)
            if (const int32_t id = lists[size_t((start + step) % count)]->firstFocusable; id != -1)
                return id;
        return 0;
    }
    if (current >= 0 && lists[size_t(current)]->previousFocusable != -1)
        return lists[size_t(current)]->previousFocusable;
    const int32_t start = current >= 0 ? current - 1 + count : count - 1;
    for (int32_t step = 0; step < count; ++step)
        if (const int32_t id = lists[size_t((start - step) % count)]->lastFocusable; id != -1)
            return id;
    return 0;
}

int32_t GUIState::GetEventType(const InputEvent& e) const
{
    const bool pointerClass = e.type == kInputEventPointerDown || e.type == kInputEventPointerUp || e.type == 9 ||
                              e.type == 10;
    return pointerClass && !clip.IsPointerInside() ? int32_t(kInputEventIgnored) : e.type;
}

int32_t GUIState::GetEventTypeForControl(const InputEvent& e, int32_t controlID) const
{
    const int32_t hot = persistent->hotControl;
    if (hot == 0)
        return GetEventType(e);
    const bool inside = clip.IsPointerInside();
    if (e.type == kInputEventKeyPress || e.type == kInputEventKeyRelease || e.type == kInputEventScroll)
        return !inside && controlID != hot && controlID != keyboardFocus ? int32_t(kInputEventIgnored) : e.type;
    if (e.type >= kInputEventPointerDown && e.type <= kInputEventPointerDrag)
        return !inside && controlID != hot ? int32_t(kInputEventIgnored) : e.type;
    return e.type;
}

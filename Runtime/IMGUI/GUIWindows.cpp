#include "Runtime/IMGUI/GUIWindows.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"

namespace
{
constexpr int32_t kWindowEventType9 = 9, kWindowEventType10 = 10, kWindowEventType15 = 15;

ScriptingObjectRef InvokeWindowDelegate(WindowRecord& window)
{
    ScriptingManager* scripting = GetScriptingManager();
    if (scripting == nullptr || !scripting->GetCommonClasses().callWindowDelegate)
        return ScriptingObjectRef();
    ScriptingInvocation call(scripting->GetCommonClasses().callWindowDelegate);
    call.Arguments().AddObject(window.function.Get());
    call.Arguments().AddInt(window.id);
    call.Arguments().AddObject(window.skin.Get());
    call.Arguments().AddInt(window.forceRect ? 1 : 0);
    call.Arguments().AddFloat(window.rect.width);
    call.Arguments().AddFloat(window.rect.height);
    call.Arguments().AddObject(window.style.Get());
    call.logException = false;
    ScriptingObjectRef exception;
    call.Invoke(&exception);
    return exception;
}

WindowFunctionInvoker s_Invoker = &InvokeWindowDelegate;

bool WindowContains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// The pointer in the root coordinates the window's rectangle was declared in.
Vector2f PointerUnderMatrix(const GUIState& state, const Matrix4x4f& matrix)
{
    const Vector2f screen =
        state.clip.GetEntries().empty() ? state.event->mousePosition : state.clip.GetAbsoluteMousePosition();
    Matrix4x4f inverse;
    if (!InvertMatrixGeneral(matrix, inverse))
        return screen;
    const Vector3f p = inverse.MultiplyPoint3(Vector3f(screen.x, screen.y, 0.0f));
    return Vector2f(p.x, p.y);
}

WindowRecord* WindowUnderPointer(const GUIState& state, WindowList& list)
{
    for (WindowRecord* window : list.windows)
        if (WindowContains(window->rect, PointerUnderMatrix(state, window->savedMatrix)))
            return window;
    return nullptr;
}

void CallIfItHasAFunction(GUIState& state, WindowRecord* window)
{
    if (window != nullptr && window->function)
        window->CallWindowFunction(state);
}

// The GUI matrix and colours around a window phase.
class SavedWindowPhase
{
public:
    explicit SavedWindowPhase(GUIState& state)
        : m_State(state), m_Matrix(state.clip.GetMatrix()), m_Background(state.backgroundColor),
          m_Content(state.contentColor)
    {
    }
    ~SavedWindowPhase()
    {
        m_State.clip.SetMatrix(*m_State.event, m_Matrix);
        m_State.backgroundColor = m_Background;
        m_State.contentColor = m_Content;
    }
    SavedWindowPhase(const SavedWindowPhase&) = delete;
    SavedWindowPhase& operator=(const SavedWindowPhase&) = delete;

private:
    GUIState& m_State;
    Matrix4x4f m_Matrix;
    ColorRGBAf m_Background, m_Content;
};
} // namespace

void SetWindowFunctionInvoker(WindowFunctionInvoker invoker)
{
    s_Invoker = invoker != nullptr ? invoker : &InvokeWindowDelegate;
}

WindowList::~WindowList()
{
    for (WindowRecord* window : windows)
        ORVEL_DELETE(window, kMemManager);
}

void DeleteWindowList(WindowList* list)
{
    if (list != nullptr)
        ORVEL_DELETE(list, kMemManager);
}

WindowRecord* WindowList::Find(int32_t id)
{
    for (WindowRecord* window : windows)
        if (window->id == id)
            return window;
    return nullptr;
}

WindowRecord* WindowList::GetFocusedWindow() { return focusedWindowId == -1 ? nullptr : Find(focusedWindowId); }

void WindowList::ReleaseScriptReferences()
{
    for (WindowRecord* window : windows)
    {
        window->function = ScriptingObjectRef();
        window->skin = ScriptingObjectRef();
        window->style = ScriptingObjectRef();
    }
}

void WindowList::Sort()
{
    // Among windows of equal depth (new ones) the one declared last goes in front: reversed first, then a stable
    // sort keeps that order for ties.
    std::reverse(windows.begin(), windows.end());
    std::stable_sort(windows.begin(), windows.end(),
                     [](const WindowRecord* a, const WindowRecord* b) { return a->depth < b->depth; });
    for (size_t i = 0; i < windows.size(); ++i)
        windows[i]->depth = int32_t(i);
}

void WindowRecord::CallWindowFunction(GUIState& state)
{
    WindowList& list = *state.windowList;
    InputEvent& e = *state.event;
    state.backgroundColor = savedBackgroundColor;
    state.contentColor = savedContentColor;
    state.clip.SetMatrix(e, savedMatrix);
    list.currentWindow = this;
    list.calledThisDispatch.push_back(id);
    const bool pointerInside = WindowContains(rect, e.mousePosition);
    if (e.type == kInputEventRepaint && pointerInside)
        state.mouseUsed = 1;
    const bool focused = list.focusedWindowId == id;
    const bool savedShowFocus = state.showKeyboardFocus;
    state.showKeyboardFocus = savedShowFocus && focused;
    if (e.type == kInputEventRepaint)
        if (const GUIStyle* titleStyle = GetNativeGUIStyle(style.Get()))
            titleStyle->Draw(state, rect, title, pointerInside, false, focused, false);
    state.clip.Push(e, rect, Vector2f(0, 0), Vector2f(0, 0), false);
    ControlIdList* savedList = state.currentIdList;
    state.BeginPass(idList);
    state.showKeyboardFocus = focused;
    ScriptingObjectRef exception = s_Invoker(*this);
    if (exception)
    {
        ScriptingInvocation fromException("OrvelEngine.dll", "OrvelEngine", "GUIUtility", "EndGUIFromException");
        fromException.Arguments().AddObject(exception.Get());
        fromException.logException = false;
        const bool handled = fromException.method && fromException.InvokeBool();
        if (!handled)
            LogScriptingException(exception.Get(), 0, "");
    }
    state.EndPass();
    state.currentIdList = savedList;
    state.clip.Pop(e);
    list.currentWindow = nullptr;
    state.showKeyboardFocus = savedShowFocus;
}

Rectf GUIState::DoWindow(int32_t id, const Rectf& rect, ScriptingObjectPtr function, const GUIContent& title,
                         ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect)
{
    if (windowList == nullptr)
        windowList = ORVEL_NEW(WindowList, kMemManager)();
    WindowRecord* window = windowList->Find(id);
    if (window == nullptr)
    {
        window = ORVEL_NEW(WindowRecord, kMemManager)();
        window->id = id;
        windowList->windows.push_back(window);
        windowList->needsSort = true;
    }
    if (window->moved)
        window->moved = false;
    else
        window->rect = rect;
    window->title = title;
    window->style = ScriptingObjectRef(style);
    window->function = ScriptingObjectRef(function);
    window->skin = ScriptingObjectRef(skin);
    window->used = true;
    window->savedBackgroundColor = backgroundColor;
    window->savedContentColor = contentColor;
    window->savedMatrix = clip.GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

void GUIState::MoveWindow(int32_t id, const Rectf& rect)
{
    WindowRecord* window = windowList != nullptr ? windowList->Find(id) : nullptr;
    if (window != nullptr && !(window->rect == rect))
    {
        window->rect = rect;
        window->moved = true;
    }
}

Rectf GUIState::GetWindowRect(int32_t id) const
{
    const WindowRecord* window = windowList != nullptr ? windowList->Find(id) : nullptr;
    return window != nullptr ? window->rect : Rectf(0, 0, 0, 0);
}

void GUIState::BeginWindows(bool clipSetup)
{
    if (windowList == nullptr)
        return;
    WindowList& list = *windowList;
    {
        SavedWindowPhase saved(*this);
        if (clipSetup)
            clip.BeginPass(*event);
        if (list.needsSort)
            list.Sort();
        WindowRecord* target = nullptr;
        switch (event->type)
        {
        case kInputEventPointerDown:
            list.focusedWindowId = -1;
            target = WindowUnderPointer(*this, list);
            if (target != nullptr)
            {
                target->depth = -1;
                list.focusedWindowId = target->id;
                list.Sort();
            }
            break;
        case kInputEventPointerUp:
        case kInputEventPointerMove:
        case kInputEventPointerDrag:
            target = persistent->hotControl == 0 ? WindowUnderPointer(*this, list) : list.GetFocusedWindow();
            break;
        case kInputEventScroll:
        case kWindowEventType9:
        case kWindowEventType10:
        case kWindowEventType15:
            target = WindowUnderPointer(*this, list);
            break;
        case kInputEventRepaint:
            persistent->allowHover = WindowUnderPointer(*this, list) == nullptr;
            break;
        case kInputEventLayout:
            for (WindowRecord* window : list.windows)
                window->used = false;
            break;
        default:
            target = list.GetFocusedWindow();
            break;
        }
        CallIfItHasAFunction(*this, target);
    }
    if (clipSetup)
        clip.EndPass(*event);
}

void GUIState::EndWindows()
{
    if (windowList == nullptr)
        return;
    WindowList& list = *windowList;
    const bool layout = event->type == kInputEventLayout;
    {
        SavedWindowPhase saved(*this);
        if (event->type == kInputEventRepaint)
        {
            WindowRecord* under = WindowUnderPointer(*this, list);
            // A snapshot: window functions may declare new windows while the walk runs.
            const std::vector<WindowRecord*> snapshot = list.windows;
            for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            {
                persistent->allowHover = *it == under;
                CallIfItHasAFunction(*this, *it);
            }
            persistent->allowHover = true;
        }
        else if (layout)
        {
            for (size_t i = list.windows.size(); i-- > 0;)
                if (!list.windows[i]->used)
                {
                    ORVEL_DELETE(list.windows[i], kMemManager);
                    list.windows.erase(list.windows.begin() + std::ptrdiff_t(i));
                    list.needsSort = true;
                }
            if (list.Find(list.focusedWindowId) == nullptr)
                list.focusedWindowId = -1;
            if (list.needsSort)
                list.Sort();
            const std::vector<WindowRecord*> snapshot = list.windows;
            for (WindowRecord* window : snapshot)
                CallIfItHasAFunction(*this, window);
        }
    }
    if (!layout)
        list.ReleaseScriptReferences();
}

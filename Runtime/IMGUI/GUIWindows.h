#pragma once
// Immediate-mode windows: one record per window ID kept across frames, ordered front (index 0) to back. The
// window clicked last gets the focus and goes to the front; input reaches the window under the pointer (or the
// focused one) before any receiver; repaint draws every window over the receivers; a window not declared in a
// layout pass is forgotten.
#include <cstdint>
#include <vector>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/ScriptingTypes.h"

struct WindowRecord
{
    int32_t id = 0;
    ControlIdList idList;
    Rectf rect;
    int32_t depth = -1;  // -1: new or clicked, goes to the front at the next sort
    GUIContent title;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    // Held from the declaration to the end of the dispatch.
    ScriptingObjectRef function;
    ScriptingObjectRef skin;
    ScriptingObjectRef style;
    ColorRGBAf savedBackgroundColor;
    ColorRGBAf savedContentColor;
    Matrix4x4f savedMatrix;

    void CallWindowFunction(GUIState& state);
};

class WindowList
{
public:
    WindowList() = default;
    ~WindowList();
    WindowList(const WindowList&) = delete;
    WindowList& operator=(const WindowList&) = delete;

    WindowRecord* GetFocusedWindow();
    WindowRecord* Find(int32_t id);
    void ReleaseScriptReferences();
    // Ascending depth (new windows first, the last declared in front), then each depth becomes its index.
    void Sort();

    std::vector<WindowRecord*> windows;
    int32_t focusedWindowId = -1;
    bool needsSort = false;
    WindowRecord* currentWindow = nullptr;
    std::vector<int32_t> calledThisDispatch;  // the windows whose functions ran, for the dispatch trace
};

void DeleteWindowList(WindowList* list);

// Calls the window's function; returns the exception it raised (null when none). The default calls the script
// hook GUI.CallWindowDelegate; tests drive windows with their own.
typedef ScriptingObjectRef (*WindowFunctionInvoker)(WindowRecord& window);
void SetWindowFunctionInvoker(WindowFunctionInvoker invoker);

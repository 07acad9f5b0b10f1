#pragma once
// The state every immediate-mode GUI operation reads and writes while a pass runs: the current event, the hot
// control (holding the pointer), keyboard focus, the pass colours, the clip stack, the windows and the control-ID
// list of the receiver or window whose pass is running. Control IDs stay the same across the layout, input and
// repaint passes as long as a receiver asks for them in the same order.
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Utilities/InputEvent.h"

struct GUIContent;
struct GUIStyle;
class WindowList;
class Object;

// Survives re-creation of the GUI state.
struct GUIPersistentState
{
    int32_t nextControlId = 1;  // grows, wrapping back to 1 so IDs stay positive
    int32_t hotControl = 0;
    bool allowHover = true;
};

// One receiver's (or window's) controls in call order, and the keyboard-navigation scan of its last pass.
class ControlIdList
{
public:
    struct Entry
    {
        int32_t hint;
        int32_t id;
        bool focusable;
    };
    enum TabState
    {
        kFocusNotSeen = 1,
        kFocusJustSeen = 2,
        kFocusNextFound = 3,
    };

    void BeginPass();

    int32_t tabState = kFocusNotSeen;
    int32_t firstFocusable = -1;
    int32_t lastFocusable = -1;
    int32_t previousFocusable = -1;
    int32_t nextFocusable = -1;
    bool hasKeyboardFocus = false;
    std::vector<Entry> entries;  // grows by doubling from one entry
    int32_t cursor = 0;
};

// How styles draw for the native controls; filled by the style module (DoButton and DoLabel draw nothing until).
struct GUIStyleDrawSlots
{
    void (*drawControl)(GUIStyle& style, const Rectf& rect, GUIContent* content, int32_t controlID, bool on);
    void (*drawPlain)(GUIStyle& style, const Rectf& rect, GUIContent* content);
};
GUIStyleDrawSlots& GetGUIStyleDrawSlots();

class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    static void Create();
    static void Destroy();

    // Runs the script hook that makes the script-side master event current, then copies the event in.
    void SetEvent(const InputEvent& event);
    void SetEventPointer(InputEvent* event) { this->event = event; }
    void BeginPass(ControlIdList& list);
    void EndPass();
    int32_t GetControlID(int32_t hint, int32_t focusType);
    int32_t GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf& rect);
    // The type a caller sees: pointer presses and releases outside the clip area read as Ignored.
    int32_t GetEventType(const InputEvent& event) const;
    // The type one control sees: the hot control (and for keys the focused one) sees past the clip area.
    int32_t GetEventTypeForControl(const InputEvent& event, int32_t controlID) const;
    // The control that receives focus next across the lists in order, 0 when none.
    static int32_t CycleKeyboardFocus(std::span<ControlIdList* const> lists, bool forward);
    // Input handling and, on repaint, the style's drawing (skipped without a style).
    bool DoButton(const Rectf& rect, GUIContent* content, GUIStyle* style);
    void DoLabel(const Rectf& rect, GUIContent* content, GUIStyle* style);

    // Windows (declared by receivers in their layout pass; the window list is made by the first).
    Rectf DoWindow(int32_t id, const Rectf& rect, ScriptingObjectPtr function, const GUIContent& title,
                   ScriptingObjectPtr style, ScriptingObjectPtr skin, bool forceRect);
    void MoveWindow(int32_t id, const Rectf& rect);
    Rectf GetWindowRect(int32_t id) const;
    void BeginWindows(bool clipSetup);
    void EndWindows();

    int32_t keyboardFocus = 0;
    WindowList* windowList = nullptr;  // owned while a dispatch runs, else by the GUI manager
    ColorRGBAf backgroundColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    ColorRGBAf contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    bool showKeyboardFocus = true;
    ControlIdList* currentIdList = nullptr;
    GUIClipStack clip;
    int32_t mouseUsed = 0;
    GUIPersistentState* persistent;
    InputEvent* event;
    int32_t guiDepth = 0;
    bool changed = false;  // set by controls whose value a script changed this pass

private:
    InputEvent m_MasterEvent;
};

// The GUI state (made on first use before start-up makes it).
GUIState& GetGUIState();

#pragma once
// The driver of the immediate-mode GUI: the receivers (behaviours with a GUI pass, in the order they joined),
// each frame's queued input events and one repaint per rendered frame turned into GUI passes, a layout pass
// before every event, the windows placed around the receivers, an input event stopped at the first receiver
// that uses it, and whether the GUI used the pointer.
#include <cstdint>

#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/InputEvent.h"

class WindowList;
class FixedSizeAllocator;

class GUIManager
{
public:
    // Makes the manager and the GUI state; the script behaviours' GUI list becomes the receivers.
    static void Initialize();
    static void Cleanup();

    void AddReceiver(Orvel::BehaviourListNode& node) { m_Receivers.PushBack(node); }
    void ProcessInputEvents();
    void Repaint();
    // One full dispatch; afterwards the event's type tells whether it was used.
    void DispatchEvent(InputEvent& event, bool input);
    bool GetMouseUsed() const { return m_MouseUsed; }

    struct KeyboardFocusState
    {
        int32_t keyboardFocus = 0;
        bool showKeyboardFocus = true;
        WindowList* windowList = nullptr;
    };
    const KeyboardFocusState& GetKeyboardState() const { return m_KeyboardState; }

    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

private:
    // A receiver of the current dispatch, held by instance ID: one destroyed meanwhile is skipped.
    struct DispatchNode
    {
        int32_t receiverID;
        DispatchNode* previous;
        DispatchNode* next;
    };
    void ClearDispatchList();
    void AppendToDispatchList(int32_t receiverID);

    Orvel::BehaviourList m_Receivers;
    bool m_MouseUsed = false;
    DispatchNode* m_DispatchFirst = nullptr;
    DispatchNode* m_DispatchLast = nullptr;
    InputEvent m_LastEvent;
    KeyboardFocusState m_KeyboardState;
};

// Null before Initialize and after Cleanup.
GUIManager* GetGUIManager();

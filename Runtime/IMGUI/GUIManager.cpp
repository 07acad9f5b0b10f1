#include "Runtime/IMGUI/GUIManager.h"

#include <string>
#include <vector>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/Behaviour/ScriptCallSlots.h"
#include "Runtime/Objects/UserAuthorization.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int32_t kUseLayout = 1;
constexpr int32_t kSkinMode = 0;
constexpr size_t kDispatchBlockSize = 48;
constexpr size_t kDispatchChunkSize = 32768;
constexpr uint16_t kTabCharacter = 9, kBackTabCharacter = 25;

GUIManager* s_GUIManager = nullptr;
FixedSizeAllocator* s_DispatchPool = nullptr;

// The receiver behind a dispatch node, or null once it was destroyed.
Orvel::Behaviour* LiveReceiver(int32_t instanceID)
{
    Object* object = Object::FindLoadedObject(instanceID);
    return object != nullptr && object->IsDerivedFromClassID(Orvel::Behaviour::kClassID)
               ? static_cast<Orvel::Behaviour*>(object)
               : nullptr;
}

bool RunPass(int32_t receiverID)
{
    Orvel::Behaviour* receiver = LiveReceiver(receiverID);
    return receiver != nullptr && receiver->DoGUI(kUseLayout, kSkinMode);
}

bool TraceEnabled()
{
    static const bool enabled = [] {
        const std::string value = host::GetHostSetting(host::kTraceGUI);
        return value == "on" || value == "1" || value == "true" || value == "yes";
    }();
    return enabled;
}

const char* EventTypeName(int32_t type)
{
    static const char* const kNames[] = {"PointerDown", "PointerUp", "PointerMove", "PointerDrag", "KeyPress",
                                         "KeyRelease",  "Scroll",    "Repaint",     "Layout"};
    return type >= 0 && type < int32_t(sizeof(kNames) / sizeof(kNames[0])) ? kNames[type] : "Event";
}

// One trace line: the pass's event type, the receivers whose passes ran, and the windows called.
class DispatchTrace
{
public:
    explicit DispatchTrace(int32_t type) : m_Enabled(TraceEnabled()), m_Line(m_Enabled ? EventTypeName(type) : "") {}
    void Receiver(int32_t receiverID)
    {
        if (!m_Enabled)
            return;
        Orvel::Behaviour* receiver = LiveReceiver(receiverID);
        Orvel::GameObject* owner = receiver != nullptr ? receiver->GetGameObjectPtr() : nullptr;
        m_Line += " ";
        m_Line += owner != nullptr ? owner->GetName() : "?";
    }
    void Log(const char* result, const WindowList* windows)
    {
        if (!m_Enabled)
            return;
        if (result != nullptr)
            m_Line += result;
        if (windows != nullptr && !windows->calledThisDispatch.empty())
        {
            m_Line += " windows";
            for (int32_t id : windows->calledThisDispatch)
            {
                m_Line += ' ';
                m_Line += std::to_string(id);
            }
        }
        std::string line = "GUI ";
        line += m_Line;
        LogString(line.c_str());
    }

private:
    bool m_Enabled;
    std::string m_Line;
};
} // namespace

GUIManager* GetGUIManager() { return s_GUIManager; }

GUIManager::GUIManager() = default;

GUIManager::~GUIManager()
{
    ClearDispatchList();
    DeleteWindowList(m_KeyboardState.windowList);
}

void GUIManager::Initialize()
{
    if (s_GUIManager != nullptr)
        return;
    s_GUIManager = ORVEL_NEW(GUIManager, kMemManager)();
    GUIState::Create();
    Orvel::SetScriptGUIList(&s_GUIManager->m_Receivers);
}

void GUIManager::Cleanup()
{
    if (s_GUIManager == nullptr)
        return;
    GUIState::Destroy();
    if (Orvel::GetScriptGUIList() == &s_GUIManager->m_Receivers)
        Orvel::SetScriptGUIList(nullptr);
    ORVEL_DELETE(s_GUIManager, kMemManager);
    s_GUIManager = nullptr;
    ORVEL_DELETE(s_DispatchPool, kMemPoolAlloc);
    s_DispatchPool = nullptr;
}

void GUIManager::ClearDispatchList()
{
    for (DispatchNode* node = m_DispatchFirst; node != nullptr;)
    {
        DispatchNode* next = node->next;
        s_DispatchPool->Deallocate(node);
        node = next;
    }
    m_DispatchFirst = m_DispatchLast = nullptr;
}

void GUIManager::AppendToDispatchList(int32_t receiverID)
{
    if (s_DispatchPool == nullptr)
        s_DispatchPool = ORVEL_NEW(FixedSizeAllocator, kMemPoolAlloc)("mempoolalloc", kDispatchBlockSize,
                                                                      kDispatchChunkSize, kMemPoolAlloc);
    void* block = s_DispatchPool->Allocate(sizeof(DispatchNode));
    if (block == nullptr)
        return;
    DispatchNode* node = new (block) DispatchNode{receiverID, m_DispatchLast, nullptr};
    (m_DispatchLast != nullptr ? m_DispatchLast->next : m_DispatchFirst) = node;
    m_DispatchLast = node;
}

void GUIManager::ProcessInputEvents()
{
    InputEventQueue& queue = GetInputEventQueue();
    if (queue.GetCount() > 0)
        m_LastEvent = queue.GetEvent(queue.GetCount() - 1);
    // Records are removed by number: scripts may pop queued events during a pass, shifting the indices.
    std::vector<uint64_t> used;
    for (int32_t i = 0; i < queue.GetCount(); ++i)
    {
        InputEvent copy = queue.GetEvent(i);
        if (copy.type == kInputEventPointerMove)
            continue;
        const uint64_t serial = queue.GetSerial(i);
        DispatchEvent(copy, true);
        if (copy.type == kInputEventUsed)
            used.push_back(serial);
        // A pass that popped records moves this one forward: continue after wherever it is now.
        while (i >= 0 && (i >= queue.GetCount() || queue.GetSerial(i) > serial))
            --i;
    }
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        queue.RemoveBySerial(*it);
}

void GUIManager::Repaint()
{
    InputEvent repaint = m_LastEvent;
    repaint.type = kInputEventRepaint;
    DispatchEvent(repaint, false);
}

void GUIManager::DispatchEvent(InputEvent& callerEvent, bool input)
{
    GUIState& state = GetGUIState();
    state.SetEvent(callerEvent);
    InputEvent& event = *state.event;

    Object* dialog = UpdateUserAuthorizationDialog();
    Orvel::Behaviour* dialogReceiver = dialog != nullptr && dialog->IsDerivedFromClassID(Orvel::Behaviour::kClassID)
                                           ? static_cast<Orvel::Behaviour*>(dialog)
                                           : nullptr;
    if (m_Receivers.IsEmpty() && dialogReceiver == nullptr)
    {
        m_MouseUsed = false;
        return;
    }

    state.keyboardFocus = m_KeyboardState.keyboardFocus;
    state.showKeyboardFocus = m_KeyboardState.showKeyboardFocus;
    state.windowList = m_KeyboardState.windowList;
    m_KeyboardState.windowList = nullptr;
    if (state.windowList != nullptr)
        state.windowList->calledThisDispatch.clear();

    int32_t tabDirection = 0;
    if (event.type == kInputEventKeyPress && (event.character == kTabCharacter || event.character == kBackTabCharacter))
        tabDirection = (event.modifiers & 1) != 0 ? -1 : 1;

    // The layout receivers, taken before any pass runs: passes may add or destroy receivers.
    std::vector<int32_t> layoutReceivers;
    if (dialogReceiver != nullptr)
        layoutReceivers.push_back(dialogReceiver->GetInstanceID());
    else
        for (Orvel::BehaviourListNode* node = m_Receivers.First(); node != m_Receivers.Head(); node = node->Next())
            if (node->GetBehaviour() != nullptr)
                layoutReceivers.push_back(node->GetBehaviour()->GetInstanceID());

    ClearDispatchList();
    const int32_t originalType = event.type;
    if (!layoutReceivers.empty())
    {
        DispatchTrace trace(kInputEventLayout);
        event.type = kInputEventLayout;
        state.BeginWindows(true);
        for (int32_t receiverID : layoutReceivers)
        {
            if (LiveReceiver(receiverID) == nullptr)
                continue;
            trace.Receiver(receiverID);
            RunPass(receiverID);
            AppendToDispatchList(receiverID);
        }
        state.clip.BeginPass(event);
        state.EndWindows();
        state.clip.EndPass(event);
        event.type = originalType;
        trace.Log(nullptr, state.windowList);
        if (state.windowList != nullptr)
            state.windowList->calledThisDispatch.clear();
    }

    DispatchTrace trace(originalType);
    bool used = false;
    if (!input)
    {
        state.mouseUsed = 0;
        m_MouseUsed = false;
        state.BeginWindows(true);
        for (DispatchNode* node = m_DispatchLast; node != nullptr; node = node->previous)
        {
            if (LiveReceiver(node->receiverID) != nullptr)
            {
                trace.Receiver(node->receiverID);
                RunPass(node->receiverID);
            }
            if (node == m_DispatchFirst)
            {
                state.clip.BeginPass(event);
                state.EndWindows();
                state.clip.EndPass(event);
            }
        }
    }
    else
    {
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        for (DispatchNode* node = m_DispatchFirst; node != nullptr; node = node->next)
        {
            if (node == m_DispatchFirst)
                state.BeginWindows(true);
            bool passUsed = false;
            if (LiveReceiver(node->receiverID) != nullptr)
            {
                trace.Receiver(node->receiverID);
                passUsed = RunPass(node->receiverID);
            }
            if (node == m_DispatchFirst)
            {
                state.clip.BeginPass(event);
                state.EndWindows();
                state.clip.EndPass(event);
            }
            if (passUsed || event.type == kInputEventUsed)
            {
                used = true;
                break;
            }
        }
        if (originalType == kInputEventPointerDown && !used)
            state.keyboardFocus = 0;
        if ((originalType == kInputEventPointerDown || originalType == kInputEventPointerUp) && used)
            state.mouseUsed = 1;
    }

    if (tabDirection != 0 && !used && m_DispatchFirst != nullptr)
    {
        std::vector<ControlIdList*> lists;
        if (WindowRecord* focused = state.windowList != nullptr ? state.windowList->GetFocusedWindow() : nullptr)
            lists.push_back(&focused->idList);
        else
            for (DispatchNode* node = m_DispatchFirst; node != nullptr; node = node->next)
                if (Orvel::Behaviour* receiver = LiveReceiver(node->receiverID))
                    if (ControlIdList* ids = static_cast<ControlIdList*>(receiver->GetGUIObjectState()))
                        lists.push_back(ids);
        state.keyboardFocus = GUIState::CycleKeyboardFocus(lists, tabDirection == 1);
    }

    trace.Log(input ? (used ? " used" : " unused") : nullptr, state.windowList);
    m_KeyboardState.keyboardFocus = state.keyboardFocus;
    m_KeyboardState.showKeyboardFocus = state.showKeyboardFocus;
    m_KeyboardState.windowList = state.windowList;
    state.windowList = nullptr;
    if (m_KeyboardState.windowList != nullptr)
        m_KeyboardState.windowList->ReleaseScriptReferences();
    m_MouseUsed = state.mouseUsed != 0;
    callerEvent.type = event.type;
}

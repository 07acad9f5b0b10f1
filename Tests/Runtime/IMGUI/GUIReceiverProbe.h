#pragma once
// A GUI receiver for tests: a behaviour whose GUI pass (set up like a script's: clip pass, its own control-ID
// list) records "name:EventType" and runs the test's code; and windows whose functions tests supply.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Managed/Ref.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

class GUIReceiverProbe : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(GUIReceiverProbe, Orvel::Behaviour, 229)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUIReceiverProbe(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode), node(this) {}

    bool DoGUI(int32_t layoutMode, int32_t skinMode) override;
    void* GetGUIObjectState() override { return &ids; }

    std::string name;
    // Runs inside the pass; it may destroy behaviours, this one included.
    std::function<void(GUIState&)> onGUI;
    ControlIdList ids;
    Orvel::BehaviourListNode node;
    // Every pass and window call of every probe in order ("A:Layout", "w2:PointerDown").
    static std::vector<std::string>& Calls();
};

const char* GUIEventTypeName(int32_t type);

// Window functions by window ID, called through the window invoker while installed.
class GUITestWindows
{
public:
    GUITestWindows();
    ~GUITestWindows();
    GUITestWindows(const GUITestWindows&) = delete;
    GUITestWindows& operator=(const GUITestWindows&) = delete;

    static std::map<int32_t, std::function<void(GUIState&, WindowRecord&)>>& Functions();
    // Windows whose call comes back with this object as the raised exception.
    static std::map<int32_t, managed::Ref<System::Object>>& Raises();
};

// Tests of receivers on game objects: a GUI manager of their own, an empty queue, window functions by ID, and a
// script object standing in for every window's function.
class GUIReceiverTest : public renderingtest::RenderingTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    GUIReceiverProbe* NewReceiver(const char* name);
    ScriptingObjectPtr WindowFunction() const { return reinterpret_cast<ScriptingObjectPtr>(m_Function.Get()); }

private:
    managed::Ref<System::Object> m_Function;
    GUITestWindows m_Windows;
};

template <class TransferFunction>
void GUIReceiverProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

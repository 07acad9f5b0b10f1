#include "Tests/Runtime/IMGUI/GUIReceiverProbe.h"

#include "Platform/Managed/Runtime.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(GUIReceiverProbe)
IMPLEMENT_OBJECT_SERIALIZE(GUIReceiverProbe)

namespace
{
[[maybe_unused]] const bool s_ProbeRegistered = [] {
    REGISTER_CLASS_CALLBACKS(GUIReceiverProbe, nullptr, nullptr, nullptr);
    return true;
}();

ScriptingObjectRef CallTestWindow(WindowRecord& window)
{
    GUIState& state = GetGUIState();
    GUIReceiverProbe::Calls().push_back("w" + std::to_string(window.id) + ":" + GUIEventTypeName(state.event->type));
    auto& functions = GUITestWindows::Functions();
    if (auto found = functions.find(window.id); found != functions.end() && found->second)
    {
        // A copy: the function may replace its own entry.
        const auto function = found->second;
        function(state, window);
    }
    auto& raises = GUITestWindows::Raises();
    if (auto raised = raises.find(window.id); raised != raises.end())
        return ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(raised->second.Get()));
    return ScriptingObjectRef();
}
} // namespace

const char* GUIEventTypeName(int32_t type)
{
    static const char* const kNames[] = {"PointerDown", "PointerUp", "PointerMove", "PointerDrag", "KeyPress",
                                         "KeyRelease",  "Scroll",    "Repaint",     "Layout",      "9",
                                         "10",          "Ignored",   "Used"};
    return type >= 0 && type <= 12 ? kNames[type] : "?";
}

std::vector<std::string>& GUIReceiverProbe::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

bool GUIReceiverProbe::DoGUI(int32_t, int32_t)
{
    GUIState& state = GetGUIState();
    Calls().push_back(name + ":" + GUIEventTypeName(state.event->type));
    state.clip.BeginPass(*state.event);
    state.BeginPass(ids);
    // The callback may destroy this probe: nothing of it is touched afterwards.
    if (const std::function<void(GUIState&)> code = onGUI)
        code(state);
    state.EndPass();
    state.clip.EndPass(*state.event);
    return state.event->type == kInputEventUsed;
}

GUITestWindows::GUITestWindows() { SetWindowFunctionInvoker(&CallTestWindow); }

GUITestWindows::~GUITestWindows()
{
    SetWindowFunctionInvoker(nullptr);
    Functions().clear();
    Raises().clear();
}

std::map<int32_t, managed::Ref<System::Object>>& GUITestWindows::Raises()
{
    static std::map<int32_t, managed::Ref<System::Object>> raises;
    return raises;
}

std::map<int32_t, std::function<void(GUIState&, WindowRecord&)>>& GUITestWindows::Functions()
{
    static std::map<int32_t, std::function<void(GUIState&, WindowRecord&)>> functions;
    return functions;
}

void GUIReceiverTest::SetUp()
{
    RenderingTest::SetUp();
    GUIManager::Initialize();
    GetInputEventQueue().Clear();
    GUIReceiverProbe::Calls().clear();
    GetGUIState().persistent->hotControl = 0;
    m_Function = managed::New<System::Object>();
}

void GUIReceiverTest::TearDown()
{
    GUIManager::Cleanup();
    GetInputEventQueue().Clear();
    GUIReceiverProbe::Calls().clear();
    GUITestWindows::Functions().clear();
    GUITestWindows::Raises().clear();
    m_Function = nullptr;
    RenderingTest::TearDown();
}

GUIReceiverProbe* GUIReceiverTest::NewReceiver(const char* name)
{
    Orvel::GameObject* gameObject = NewObject(name);
    auto* probe = static_cast<GUIReceiverProbe*>(Add(*gameObject, GUIReceiverProbe::kClassID));
    probe->name = name;
    GetGUIManager()->AddReceiver(probe->node);
    return probe;
}

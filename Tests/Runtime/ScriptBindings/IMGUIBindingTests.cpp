// The immediate-mode GUI's static bodies over the one GUI state: the copy buffer, the built-in skin, the pass
// colours and control IDs, the native button and windows through script arguments, the GUI depth inside a
// script's GUI pass and the mouse-used flag reaching the GUI manager.
#include <string>
#include <vector>

#include "Platform/Host/HostCopyBuffer.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/GUIBindingTestSupport.h"

// Runs the test's code in its GUI pass.
class IMGUIBindingProbeScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(IMGUIBindingProbeScript)
public:
    ORVEL_DECLARE_METHOD(OnGUI, void());
    static void (*s_OnGUI)();
};

ORVEL_DEFINE_CLASS(IMGUIBindingProbeScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "IMGUIBindingProbeScript")
{
}

void (*IMGUIBindingProbeScript::s_OnGUI)() = nullptr;

void IMGUIBindingProbeScript::OnGUI()
{
    if (s_OnGUI != nullptr)
        s_OnGUI();
}

namespace
{
using managed::Ref;
using guibindingtest::Body;
using Obj = System::Object*;

std::vector<int32_t> s_DepthsSeen;

int32_t GUIDepth() { return Body<int32_t (*)()>("OrvelEngine.GUIUtility::Internal_GetGUIDepth")(); }

class IMGUIBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        GetGUIState().persistent->hotControl = 0;
        s_DepthsSeen.clear();
    }
    void TearDown() override
    {
        IMGUIBindingProbeScript::s_OnGUI = nullptr;
        GetGUIState().persistent->hotControl = 0;
        GetInputEventQueue().Clear();
        ScriptComponentTest::TearDown();
    }
    // One pass of a control list over an event at the pointer, clipped to the root, as a receiver's pass is.
    static void BeginPass(ControlIdList& list, int32_t type, Vector2f pointer)
    {
        GUIState& state = GetGUIState();
        state.event->type = type;
        state.event->mousePosition = pointer;
        state.clip.BeginPass(*state.event);
        state.BeginPass(list);
    }
    static void EndPass()
    {
        GUIState& state = GetGUIState();
        state.EndPass();
        state.clip.EndPass(*state.event);
    }
};

TEST_F(IMGUIBindingTest, TheCopyBufferRoundTripsThroughTheHostBuffer)
{
    const std::string saved = host::GetCopyBufferText();
    const auto set = Body<void (*)(System::String*)>("OrvelEngine.GUIUtility::set_systemCopyBuffer");
    const auto get = Body<Ref<System::String> (*)()>("OrvelEngine.GUIUtility::get_systemCopyBuffer");
    Ref<System::String> abc = System::String::New("abc");
    set(abc.Get());
    EXPECT_EQ(host::GetCopyBufferText(), "abc");
    EXPECT_EQ(get()->ToUtf8(), "abc");
    set(nullptr);
    EXPECT_EQ(get()->ToUtf8(), "");
    host::SetCopyBufferText(saved);
}

TEST_F(IMGUIBindingTest, EveryModeGetsTheSameDefaultSkin)
{
    const auto skin = Body<Obj (*)(int32_t)>("OrvelEngine.GUIUtility::Internal_GetDefaultSkin");
    const Obj first = skin(0);
    EXPECT_EQ(skin(1), first);
    EXPECT_EQ(skin(5), first);
}

TEST_F(IMGUIBindingTest, ColoursChangedFlagHotControlAndControlIdsReachTheState)
{
    GUIState& state = GetGUIState();
    const ColorRGBAf savedBackground = state.backgroundColor, savedContent = state.contentColor;
    const ColorRGBAf red(1.0f, 0.0f, 0.0f, 1.0f), half(0.5f, 0.5f, 0.5f, 0.5f);
    Body<void (*)(const ColorRGBAf*)>("OrvelEngine.GUI::INTERNAL_set_backgroundColor")(&red);
    Body<void (*)(const ColorRGBAf*)>("OrvelEngine.GUI::INTERNAL_set_contentColor")(&half);
    EXPECT_EQ(state.backgroundColor, red);
    EXPECT_EQ(state.contentColor, half);
    state.backgroundColor = savedBackground;
    state.contentColor = savedContent;
    Body<void (*)(bool)>("OrvelEngine.GUI::set_changed")(true);
    EXPECT_TRUE(state.changed);
    Body<void (*)(bool)>("OrvelEngine.GUI::set_changed")(false);
    EXPECT_FALSE(state.changed);
    EXPECT_TRUE(Body<bool (*)()>("OrvelEngine.GUI::get_usePageScrollbars")());

    Body<void (*)(int32_t)>("OrvelEngine.GUIUtility::Internal_SetHotControl")(42);
    EXPECT_EQ(state.persistent->hotControl, 42);
    EXPECT_EQ(Body<int32_t (*)()>("OrvelEngine.GUIUtility::Internal_GetHotControl")(), 42);

    // The same hints in the same order get the same IDs in the next pass.
    ControlIdList list;
    const auto id = Body<int32_t (*)(int32_t, int32_t)>("OrvelEngine.GUIUtility::GetControlID");
    const auto idWithRect =
        Body<int32_t (*)(int32_t, int32_t, const Rectf*)>("OrvelEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2");
    const Rectf rect(0.0f, 0.0f, 10.0f, 10.0f);
    BeginPass(list, kInputEventLayout, Vector2f(1.0f, 1.0f));
    const int32_t a = id(5, 0), b = idWithRect(6, 1, &rect);
    EndPass();
    BeginPass(list, kInputEventLayout, Vector2f(1.0f, 1.0f));
    EXPECT_EQ(id(5, 0), a);
    EXPECT_EQ(idWithRect(6, 1, &rect), b);
    EndPass();
    EXPECT_NE(a, b);
}

TEST_F(IMGUIBindingTest, AButtonPressedAndReleasedInsideClicksOnce)
{
    ControlIdList list;
    const Rectf button(10.0f, 10.0f, 50.0f, 20.0f);
    Ref<GUIContentProbe> content = guibindingtest::Content("OK");
    const auto pass = [&](int32_t type, Vector2f pointer) {
        BeginPass(list, type, pointer);
        const bool clicked = Body<bool (*)(const Rectf*, Obj, void*)>("OrvelEngine.GUI::INTERNAL_CALL_DoButton")(
            &button, content.Get(), nullptr);
        EndPass();
        return clicked;
    };
    EXPECT_FALSE(pass(kInputEventPointerDown, Vector2f(20.0f, 15.0f)));
    EXPECT_TRUE(pass(kInputEventPointerUp, Vector2f(20.0f, 15.0f)));
    EXPECT_FALSE(pass(kInputEventPointerUp, Vector2f(20.0f, 15.0f)));
    // The label draws on repaint only; without a style nothing is drawn and nothing is used.
    BeginPass(list, kInputEventRepaint, Vector2f(20.0f, 15.0f));
    Body<void (*)(const Rectf*, Obj, void*)>("OrvelEngine.GUI::INTERNAL_CALL_DoLabel")(&button, content.Get(), nullptr);
    EXPECT_EQ(GetGUIState().event->type, kInputEventRepaint);
    EndPass();
}

TEST_F(IMGUIBindingTest, AMovedWindowAnswersTheMovedRectangleOnce)
{
    GUIState& state = GetGUIState();
    Ref<System::Object> function = managed::New<System::Object>();
    Ref<GUIContentProbe> title = guibindingtest::Content("Window");
    const auto doWindowInto = Body<void (*)(int32_t, const Rectf*, Obj, Obj, Obj, Obj, bool, Rectf*)>(
        "OrvelEngine.GUI::INTERNAL_CALL_DoWindow");
    const auto windowRectInto = Body<void (*)(int32_t, Rectf*)>("OrvelEngine.GUILayoutUtility::Internal_GetWindowRect");
    const auto doWindow = [&](int32_t id, const Rectf* rect, Obj function, Obj title, Obj style, Obj skin, bool force) {
        Rectf result;
        doWindowInto(id, rect, function, title, style, skin, force, &result);
        return result;
    };
    const auto windowRect = [&](int32_t id) {
        Rectf result;
        windowRectInto(id, &result);
        return result;
    };
    const auto move = Body<void (*)(int32_t, const Rectf*)>("OrvelEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow");
    const Rectf declared(10.0f, 10.0f, 100.0f, 60.0f), moved(40.0f, 30.0f, 100.0f, 60.0f);
    EXPECT_EQ(windowRect(3), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(doWindow(3, &declared, function.Get(), title.Get(), nullptr, nullptr, false), declared);
    EXPECT_EQ(windowRect(3), declared);
    move(3, &moved);
    EXPECT_EQ(doWindow(3, &declared, function.Get(), title.Get(), nullptr, nullptr, false), moved);
    EXPECT_EQ(doWindow(3, &declared, function.Get(), title.Get(), nullptr, nullptr, false), declared);
    DeleteWindowList(state.windowList);
    state.windowList = nullptr;
}

TEST_F(IMGUIBindingTest, AScriptsGUIPassSeesDepthOneAndItsMouseUseReachesTheManager)
{
    GUIManager::Initialize();
    IMGUIBindingProbeScript::s_OnGUI = [] {
        s_DepthsSeen.push_back(GUIDepth());
        if (GetGUIState().event->type == kInputEventPointerDown)
            Body<void (*)(bool)>("OrvelEngine.GUIUtility::set_mouseUsed")(true);
    };
    AddScript(IMGUIBindingProbeScript::Class(), "Receiver");
    EXPECT_EQ(GUIDepth(), 0);
    InputEvent press;
    press.type = kInputEventPointerDown;
    press.mousePosition = Vector2f(5.0f, 5.0f);
    GetInputEventQueue().Push(press);
    GetGUIManager()->ProcessInputEvents();
    EXPECT_TRUE(GetGUIManager()->GetMouseUsed());
    ASSERT_FALSE(s_DepthsSeen.empty());
    for (int32_t depth : s_DepthsSeen)
        EXPECT_EQ(depth, 1);
    EXPECT_EQ(GUIDepth(), 0);
    GUIManager::Cleanup();
}
} // namespace

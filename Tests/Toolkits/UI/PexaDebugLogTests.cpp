// The debug overlay: the last 21 lines in play drawn as laid-out labels in a real GUI pass, the engine log outside
// play, the hover path shown only without lines, the separator of Log, and the four bounds lines.
#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Objects/Object.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Toolkits/UI/UICamera.h"

namespace pexadebuglogcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

std::vector<std::string>* s_Drawn = nullptr;

// What a repaint draws: the text of every plain-styled content (labels).
void RecordDrawnLabel(GUIStyle&, const Rectf&, GUIContent* content)
{
    if (s_Drawn == nullptr || content == nullptr)
        return;
    std::string text;
    for (int32_t i = 0; i < content->text.length; ++i)
        text.push_back(char(content->text.text[i]));
    s_Drawn->push_back(text);
}

class PexaDebugLogTest : public imguitest::IMGUIScriptTest
{
public:
    void SetUp() override
    {
        imguitest::IMGUIScriptTest::SetUp();
        skin = NewSkin();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        skin = nullptr;
        SetIsScenePlaying(true);
        imguitest::IMGUIScriptTest::TearDown();
    }
    static void Reset()
    {
        if (Ref<PexaDebugLog> overlay = PexaDebugLog::instance; OrvelEngine::Object::op_Implicit(overlay.Get()))
        {
            Ref<GameObject> go = overlay->get_gameObject();
            OrvelEngine::Object::DestroyImmediate(go.Get());
        }
        PexaDebugLog::instance = nullptr;
        PexaDebugLog::lines = nullptr;
        PexaDebugLog::set_showHoverPath(false);
        UICamera::hitObject = nullptr;
    }
    // The labels the overlay draws in the repaint of a new frame: its GUI message runs inside the test's pass, with
    // the test's skin (the tests have no built-in one), the overlay itself left out of the manager's passes.
    std::vector<std::string> Drawn()
    {
        RunFrame();
        Ref<PexaDebugLog> overlay = PexaDebugLog::instance;
        const bool present = OrvelEngine::Object::op_Implicit(overlay.Get());
        if (present)
            overlay->set_enabled(false);
        Ref<OrvelEngine::GUISkin> used = skin;
        IMGUIPassScript::Body() = [overlay, used, present] {
            OrvelEngine::GUI::set_skin(used.Get());
            if (present)
                overlay->OnGUI();
        };
        std::vector<std::string> labels;
        GUIStyleDrawSlots& slots = GetGUIStyleDrawSlots();
        const GUIStyleDrawSlots before = slots;
        slots.drawPlain = &RecordDrawnLabel;
        s_Drawn = &labels;
        Repaint();
        s_Drawn = nullptr;
        slots = before;
        IMGUIPassScript::Body() = nullptr;
        if (present)
            overlay->set_enabled(true);
        return labels;
    }
    Ref<OrvelEngine::GUISkin> skin;
};

TEST_F(PexaDebugLogTest, KeepsTheLast21LinesAndHidesTheHoverPathBehindThem)
{
    Ref<GameObject> parent = managed::New<GameObject>(String::New("Lobby(Clone)"));
    Ref<GameObject> hovered = managed::New<GameObject>(String::New("Button"));
    hovered->get_transform()->set_parent(parent->get_transform().Get());
    UICamera::hitObject = hovered;
    PexaDebugLog::set_showHoverPath(true);
    EXPECT_TRUE(PexaDebugLog::get_showHoverPath());
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Hovered: Lobby/Button"});

    for (int i = 1; i <= 25; ++i)
        PexaDebugLog::LogText(String::New("line " + std::to_string(i)).Borrow());
    const std::vector<std::string> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 21u);
    EXPECT_EQ(drawn.front(), "line 5");
    EXPECT_EQ(drawn.back(), "line 25");

    Ref<managed::Array<System::Object>> values = managed::Array<System::Object>::New(3);
    (*values)[0] = String::New("forward");
    (*values)[2] = String::New("3");
    PexaDebugLog::Log(values.Get());
    EXPECT_EQ(Drawn().back(), "forward, , 3");
    EXPECT_EQ(log.Count("forward, , 3"), 0u) << "in play the line goes to the overlay only";
}

TEST_F(PexaDebugLogTest, OutsidePlayLinesGoToTheEngineLogAndTheSwitchIsIgnored)
{
    SetIsScenePlaying(false);
    PexaDebugLog::LogText(String::New("not playing").Borrow());
    PexaDebugLog::set_showHoverPath(true);
    SetIsScenePlaying(true);
    EXPECT_EQ(log.Count("not playing"), 1u);
    EXPECT_EQ(PexaDebugLog::instance, nullptr) << "no overlay object is made";
    EXPECT_FALSE(PexaDebugLog::get_showHoverPath());
    EXPECT_EQ(PexaDebugLog::get_heldLines()->get_Count(), 0);
    // Four lines around bounds reach the engine without failing.
    PexaDebugLog::DrawBoundsLines(OrvelEngine::Bounds(OrvelEngine::Vector3(1, 2, 3), OrvelEngine::Vector3(2, 2, 2)));
}
} // namespace pexadebuglogcases

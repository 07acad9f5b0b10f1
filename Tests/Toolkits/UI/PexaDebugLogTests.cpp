// The debug overlay: the last 21 lines in play, the engine log outside it, the hover path shown only without
// lines, the separator of Log, and the four bounds lines.
#include <gtest/gtest.h>

#include "Runtime/Objects/Object.h"
#include "ScriptAPI/GUILayout.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Toolkits/UI/UICamera.h"

namespace pexadebuglogcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

class PexaDebugLogTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        SetIsScenePlaying(true);
        scripttest::ScriptComponentTest::TearDown();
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
    // The labels the overlay draws in one GUI message of a new frame.
    std::vector<std::string> Drawn()
    {
        RunFrame();
        Ref<PexaDebugLog> overlay = PexaDebugLog::instance;
        if (OrvelEngine::Object::op_Implicit(overlay.Get()))
            overlay->OnGUI();
        std::vector<std::string> labels;
        Ref<OrvelEngine::GUILayout::Labels> recorded = OrvelEngine::GUILayout::get_frameLabels();
        if (OrvelEngine::GUILayout::labelsFrame == OrvelEngine::Time::get_frameCount())
            for (Ref<String> label : *recorded)
                labels.push_back(label->ToUtf8());
        return labels;
    }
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

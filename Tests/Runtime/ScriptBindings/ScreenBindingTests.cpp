// Script-side Screen and Gizmos over their native bodies: a resolution request fitted to the orientation,
// the idle timer, and gizmo calls that change nothing.
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Platform/ScreenManager.h"
#include "ScriptAPI/Gizmos.h"
#include "ScriptAPI/Screen.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
namespace Script = OrvelEngine;

class ScreenBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        if (GetScreenManagerPtr() == nullptr)
        {
            CreateScreenManager();
            m_Created = true;
        }
        m_Saved = GetScreenValues();
    }
    void TearDown() override
    {
        GetScreenValues() = m_Saved;
        if (m_Created)
            ReleaseScreenManager();
        ScriptComponentTest::TearDown();
    }
    bool m_Created = false;
    ScreenValues m_Saved{};
};

TEST_F(ScreenBindingTest, AResolutionRequestFitsTheOrientation)
{
    struct Case
    {
        int32_t orientation;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{kLandscapeLeft, 960, 640}, Case{kPortrait, 640, 960}})
    {
        SCOPED_TRACE(c.orientation);
        GetScreenValues().contentOrientation = c.orientation;
        GetScreenValues().requestedOrientation = c.orientation;
        Script::Screen::SetResolution(640, 960, true, 0);
        EXPECT_EQ(GetScreenValues().requestedRenderingWidth, c.width);
        EXPECT_EQ(GetScreenValues().requestedRenderingHeight, c.height);
    }
    EXPECT_EQ(static_cast<int32_t>(Script::Screen::get_orientation()), kPortrait);
}

TEST_F(ScreenBindingTest, TheIdleTimerIsOffOnlyForMinusOneAndGizmosChangeNothing)
{
    for (int32_t timeout : {-1, 0, 5})
    {
        Script::Screen::set_sleepTimeout(timeout);
        EXPECT_EQ(IsIdleTimerEnabled(), timeout != -1) << timeout;
    }
    const size_t logged = log.messages.size();
    Script::Gizmos::DrawLine(Script::Vector3(0, 0, 0), Script::Vector3(1, 1, 1));
    Script::Gizmos::DrawWireSphere(Script::Vector3(0, 0, 0), 2.0f);
    Script::Gizmos::DrawCube(Script::Vector3(0, 0, 0), Script::Vector3(1, 1, 1));
    Script::Gizmos::set_color(Script::Color(1, 0, 0, 1));
    Script::Gizmos::set_matrix(Script::Matrix4x4{});
    EXPECT_EQ(log.messages.size(), logged);
}
} // namespace

// A program without a screen (a benchmark, a tool) asks the screen from a script: the queries answer zero and the
// requests are dropped, nothing is read through the missing manager.
TEST_F(ScreenBindingTest, WithoutAScreenManagerQueriesAnswerZeroAndRequestsAreDropped)
{
    const bool madeHere = m_Created;
    ReleaseScreenManager();
    m_Created = false;
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    EXPECT_EQ(Script::Screen::get_width(), 0);
    EXPECT_EQ(Script::Screen::get_height(), 0);
    EXPECT_EQ(Script::Screen::get_dpi(), 0.0f);
    Script::Screen::SetResolution(640, 960, true, 0);
    Script::Screen::set_sleepTimeout(5);
    if (!madeHere)
        CreateScreenManager(); // the program had one before the test
}

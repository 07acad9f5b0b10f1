// Script-side displays over the host's display list: the list the host hands over (main display first,
// earlier displays no longer listed), sizes and buffers through the host's entries (an unknown handle
// answers nothing), the change callback in subscription order, and host notifications delivered once a
// frame later.
#include <string>
#include <vector>

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/ScriptBindings/DisplayHost.h"
#include "Runtime/ScriptBindings/HostNotifications.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/DisplayResolution.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

// Two stand-in screens: the host compares handles only, so any addresses do.
int s_ScreenA = 0;
int s_ScreenB = 0;
std::vector<std::string> s_DisplayCalls;

struct DisplaySubscriber
{
    static void First() { s_DisplayCalls.push_back("first"); }
    static void Second() { s_DisplayCalls.push_back("second"); }
};

class DisplayBindingTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        s_DisplayCalls.clear();
        m_SavedEntries = GetDisplayHostEntries();
        DisplayHostEntries& entries = GetDisplayHostEntries();
        entries.DisplayGetSurfaceSize = [](void* display, int* width, int* height) {
            s_DisplayCalls.push_back("size");
            *width = display == &s_ScreenA ? 640 : 1920;
            *height = display == &s_ScreenA ? 1136 : 1080;
        };
        entries.DisplayGetRenderingBuffers = [](void* display, void** color, void** depth) {
            s_DisplayCalls.push_back("buffers");
            *color = static_cast<char*>(display) + 1;
            *depth = static_cast<char*>(display) + 2;
        };
        entries.DisplaySetRenderingResolution = [](void*, int width, int height) {
            s_DisplayCalls.push_back("resolution " + std::to_string(width) + "x" + std::to_string(height));
        };
    }
    void TearDown() override
    {
        GetDisplayHostEntries() = m_SavedEntries;
        ScriptComponentTest::TearDown();
    }
    static void HandOver(std::vector<void*> handles) { RecreateScriptDisplayList(handles.data(), handles.size()); }

    DisplayHostEntries m_SavedEntries{};
};

TEST_F(DisplayBindingTest, TheHostsListReplacesTheDisplaysMainFirst)
{
    Ref<Script::Display> before = Script::Display::get_main();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->NativeDisplay(), nullptr);

    HandOver({&s_ScreenA, &s_ScreenB});
    ASSERT_EQ(Script::Display::displays->get_Length(), 2);
    Ref<Script::Display> main = Script::Display::get_main();
    EXPECT_EQ(main.Get(), (*Script::Display::displays)[0].Get());
    EXPECT_EQ(main->NativeDisplay(), &s_ScreenA);
    EXPECT_EQ((*Script::Display::displays)[1]->NativeDisplay(), &s_ScreenB);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE((*Script::Display::displays)[i].Get(), before.Get());

    // An empty list keeps the main display; a null one raises in the script.
    HandOver({});
    EXPECT_EQ(Script::Display::displays->get_Length(), 0);
    EXPECT_EQ(Script::Display::get_main().Get(), main.Get());
    EXPECT_EQ(RaisedText([] { Script::Display::RecreateDisplayList(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(DisplayBindingTest, SizesAndBuffersComeFromTheHostAndAnUnknownHandleAnswersNothing)
{
    HandOver({&s_ScreenA});
    Ref<Script::Display> main = Script::Display::get_main();
    EXPECT_EQ(main->get_renderWidth(), 640);
    EXPECT_EQ(main->get_renderHeight(), 1136);
    EXPECT_EQ(main->get_nativeWidth(), 640);
    EXPECT_EQ(main->get_nativeHeight(), 1136);
    const Script::RenderBuffer color = main->get_colorSurface();
    const Script::RenderBuffer depth = main->get_depthSurface();
    EXPECT_EQ(color.RenderTextureInstanceID(), 0);
    EXPECT_EQ(color.BufferPtr(), reinterpret_cast<char*>(&s_ScreenA) + 1);
    EXPECT_EQ(depth.BufferPtr(), reinterpret_cast<char*>(&s_ScreenA) + 2);
    main->SetRenderingResolution(320, 568);
    main->Activate();
    EXPECT_EQ(s_DisplayCalls.back(), "resolution 320x568");

    // Handle 0 (the display before the host's list) never reaches the host.
    s_DisplayCalls.clear();
    Ref<Script::Display> unknown = managed::New<Script::Display>();
    EXPECT_EQ(unknown->get_nativeWidth(), 0);
    EXPECT_EQ(unknown->get_renderHeight(), 0);
    EXPECT_EQ(unknown->get_colorSurface().BufferPtr(), nullptr);
    unknown->SetRenderingResolution(320, 568);
    EXPECT_TRUE(s_DisplayCalls.empty());

    Script::DisplayResolution resolution{};
    resolution.set_width(1024);
    resolution.set_refreshRate(60);
    EXPECT_EQ(resolution.get_width(), 1024);
    EXPECT_EQ(resolution.get_height(), 0);
    EXPECT_EQ(resolution.get_refreshRate(), 60);
}

TEST_F(DisplayBindingTest, AReportedChangeRunsTheSubscribersOnceAtTheNextDelivery)
{
    using Handler = Script::Display::DisplayListChanged;
    Script::Display::FireDisplaysUpdated();  // nobody subscribed: nothing happens
    Ref<Handler> first = Handler::Create<&DisplaySubscriber::First>();
    Ref<Handler> second = Handler::Create<&DisplaySubscriber::Second>();
    Script::Display::add_displayListChanged(first);
    Script::Display::add_displayListChanged(second);

    DeliverHostNotifications();
    EXPECT_TRUE(s_DisplayCalls.empty());
    NotifyDisplaysChanged();
    NotifyDisplaysChanged();
    NotifyBannerClicked();  // no ad classes here: the flag is cleared without a call
    EXPECT_TRUE(s_DisplayCalls.empty());
    GetPlayerLoopSlots().deliverHostEvents = nullptr;
    InstallHostNotificationDelivery();
    ASSERT_EQ(GetPlayerLoopSlots().deliverHostEvents, &DeliverHostNotifications);
    GetPlayerLoopSlots().deliverHostEvents();
    EXPECT_EQ(s_DisplayCalls, (std::vector<std::string>{"first", "second"}));
    DeliverHostNotifications();
    EXPECT_EQ(s_DisplayCalls.size(), 2u);
    GetPlayerLoopSlots().deliverHostEvents = nullptr;

    Script::Display::remove_displayListChanged(first);
    Script::Display::remove_displayListChanged(second);
}

TEST_F(DisplayBindingTest, AListGivenBeforeTheScriptsCanTakeItArrivesWithTheNextDelivery)
{
    CommonScriptingClasses& common = GetScriptingManager()->GetCommonClasses();
    const ScriptingMethodRef recreate = common.displayRecreateDisplayList;
    common.displayRecreateDisplayList = ScriptingMethodRef();
    HandOver({&s_ScreenB, &s_ScreenA});
    common.displayRecreateDisplayList = recreate;
    EXPECT_NE(Script::Display::get_main()->NativeDisplay(), &s_ScreenB);

    DeliverHostNotifications();
    EXPECT_EQ(Script::Display::get_main()->NativeDisplay(), &s_ScreenB);
    EXPECT_EQ(Script::Display::displays->get_Length(), 2);
}
} // namespace

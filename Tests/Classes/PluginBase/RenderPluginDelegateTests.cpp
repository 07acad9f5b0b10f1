// Render plug-ins on the launched controller (recording Metal layer): the calls of surface rebuilds,
// rotations and resolved frames, the parameters a plug-in changes, lifecycle subscriptions and the array
// delegate's fan-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Orvel/EngineHostEntries.h"
#include "Classes/Orvel/MetalHelper.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
std::vector<std::string> s_Calls;
int32_t s_RequestedSamples = -1;

// A plug-in answering the surface, orientation and frame selectors and one lifecycle selector.
host::HostClass* RecordingPluginClass()
{
    static host::HostClass* c = [] {
        host::HostClass* hostClass = host::RegisterHostClass("RecordingRenderPlugin", RenderPluginDelegate::StaticClass());
        hostClass->AddMethod(
            "onBeforeMainDisplaySurfaceRecreate:",
            [](host::HostObject*, intptr_t params) {
                s_Calls.push_back("before");
                if (s_RequestedSamples >= 0)
                    reinterpret_cast<RenderingSurfaceParams*>(params)->msaaSampleCount = s_RequestedSamples;
                return intptr_t(0);
            },
            "v@:^v");
        hostClass->AddMethod("onAfterMainDisplaySurfaceRecreate", [](host::HostObject*, intptr_t) {
            s_Calls.push_back("after");
            return intptr_t(0);
        }, "v@:");
        hostClass->AddMethod("onOrientationChange:", [](host::HostObject*, intptr_t orientation) {
            s_Calls.push_back("orientation " + std::to_string(orientation));
            return intptr_t(0);
        }, "v@:i");
        hostClass->AddMethod("onFrameResolved", [](host::HostObject*, intptr_t) {
            s_Calls.push_back("resolved");
            return intptr_t(0);
        }, "v@:");
        hostClass->AddMethod("didBecomeActive:", [](host::HostObject*, intptr_t) {
            s_Calls.push_back("didBecomeActive:");
            return intptr_t(0);
        }, "v@:@");
        return hostClass;
    }();
    return c;
}

class RenderPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Calls.clear();
        s_RequestedSamples = -1;
        ResetHostLayerState(apiMetal);
        OrvelRenderingState& state = GetOrvelRenderingState();
        state.metalDevice = std::make_shared<metal::Device>();
        state.renderingInited = true;
        state.msaaSupported = true;
        host::SetHostScreens({MakeScreen(160, 240, 2)});
        ResetScreenValues();
        CreateScreenManager();
        GetScreenManager().SetRequestedOrientation(1);
        InstallEngineHostEntries();
        m_App = std::make_unique<OrvelAppController>();
        m_App->mainDisplay = DisplayManager::Initialize()->mainDisplay();
        m_App->mainDisplay->createView(true, false);
        m_App->createViewHierarchy();
        m_App->showGameUI();
    }
    void TearDown() override
    {
        m_App->renderDelegate.reset();
        DisplayManager::Destroy();
        m_App.reset();
        ReleaseScreenManager();
        ResetScreenValues();
        ResetHostLayerState();
    }
    OrvelDisplaySurfaceMTL* MainSurface() { return static_cast<OrvelDisplaySurfaceMTL*>(m_App->mainDisplay->surface()); }
    // What a frame does with a plug-in: rebuild, rotation, and a resolved frame.
    void RunSurfaceSteps()
    {
        m_App->orvelView->recreateGLESSurface();
        m_App->orvelView->willRotateTo(3);
        PreparePresentMTL(MainSurface());
    }

    std::unique_ptr<OrvelAppController> m_App;
};

TEST_F(RenderPluginTest, WithoutADelegateEveryStepRunsAsBefore)
{
    RunSurfaceSteps();
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(MainSurface()->systemWidth, 320u);
    EXPECT_EQ(GetLastOrvelHostAssertion(), std::string());
}

TEST_F(RenderPluginTest, DelegateIsToldOfRebuildsRotationsAndEachResolvedFrame)
{
    m_App->renderDelegate = std::make_shared<RenderPluginDelegate>(RecordingPluginClass());
    s_RequestedSamples = 4;
    RunSurfaceSteps();
    PreparePresentMTL(MainSurface());
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"before", "after", "orientation 3", "resolved", "resolved"}));
    // The plug-in's sample count built the surface.
    EXPECT_EQ(MainSurface()->msaaSampleCount, 4);
    s_RequestedSamples = 0;
    m_App->orvelView->recreateGLESSurface();
    EXPECT_EQ(MainSurface()->msaaSampleCount, 0);
    // The orientation taken from a controller is told too.
    s_Calls.clear();
    m_App->updateOrientationFromController(m_App->rootViewController());
    ASSERT_FALSE(s_Calls.empty());
    EXPECT_EQ(s_Calls.front().rfind("orientation ", 0), 0u);
}

// A plug-in's own sample count rebuilds the surface once: each repaint's check compares the quality setting
// with the setting the surface was built for, not with what the plug-in made of it.
TEST_F(RenderPluginTest, APluginsSampleCountRebuildsTheSurfaceOnce)
{
    OrvelHostEntries& host = GetHostEntries();
    static int quality;
    quality = 0;
    host.HostQualityAntiAliasing = [](int) { return quality; };
    m_App->renderDelegate = std::make_shared<RenderPluginDelegate>(RecordingPluginClass());
    s_RequestedSamples = 4;
    m_App->orvelView->recreateGLESSurface();
    ASSERT_EQ(MainSurface()->msaaSampleCount, 4);
    s_Calls.clear();
    for (int repaint = 0; repaint < 3; ++repaint)
        m_App->orvelView->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(s_Calls, std::vector<std::string>{});
    // A new quality setting is a change again.
    quality = 2;
    m_App->orvelView->recreateGLESSurfaceIfNeeded();
    m_App->orvelView->recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RenderPluginTest, MainDisplayInitedSubscribesOnlyToAnsweredLifecycleSelectors)
{
    auto plugin = std::make_shared<RenderPluginDelegate>(RecordingPluginClass());
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    const size_t active = center.GetObserverCount(host::kHostApplicationDidBecomeActiveNotification);
    const size_t resign = center.GetObserverCount(host::kHostApplicationWillResignActiveNotification);
    m_App->renderDelegate = plugin;
    m_App->callbackGfxInited();
    EXPECT_EQ(plugin->mainDisplaySurface, m_App->mainDisplay->surface());
    EXPECT_EQ(center.GetObserverCount(host::kHostApplicationDidBecomeActiveNotification), active + 1);
    EXPECT_EQ(center.GetObserverCount(host::kHostApplicationWillResignActiveNotification), resign);
    s_Calls.clear();
    center.PostNotification(host::kHostApplicationDidBecomeActiveNotification, nullptr);
    EXPECT_EQ(s_Calls, std::vector<std::string>{"didBecomeActive:"});
    m_App->renderDelegate.reset();
    plugin.reset();
    EXPECT_EQ(center.GetObserverCount(host::kHostApplicationDidBecomeActiveNotification), active);
}

TEST_F(RenderPluginTest, ArrayDelegateFansOutAndAssertsOnAStranger)
{
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    auto first = std::make_shared<RenderPluginDelegate>(RecordingPluginClass());
    auto second = std::make_shared<RenderPluginDelegate>(RecordingPluginClass());
    array->setDelegateArray({first, second});
    m_App->renderDelegate = array;
    s_RequestedSamples = 2;
    RunSurfaceSteps();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"before", "before", "after", "after", "orientation 3", "orientation 3",
                                                 "resolved", "resolved"}));
    EXPECT_EQ(MainSurface()->msaaSampleCount, 2);
    EXPECT_EQ(GetLastOrvelHostAssertion(), std::string());

    host::HostClass* strangerClass = host::RegisterHostClass("NotARenderPlugin", nullptr);
    strangerClass->AddMethod("onFrameResolved", [](host::HostObject*, intptr_t) {
        s_Calls.push_back("stranger");
        return intptr_t(0);
    }, "v@:");
    array->setDelegateArray({std::make_shared<host::HostObject>(strangerClass), first});
    s_Calls.clear();
    PreparePresentMTL(MainSurface());
    EXPECT_EQ(GetLastOrvelHostAssertion(), std::string("only render delegates can be added to RenderPluginArrayDelegate"));
    EXPECT_EQ(s_Calls, std::vector<std::string>{"resolved"});
}
} // namespace

#include <gtest/gtest.h>

#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostView.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Rendering/Camera.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class DisplayManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState(apiMetal);
        GetOrvelRenderingState().metalDevice = std::make_shared<metal::Device>();
        m_Main = MakeScreen(160, 120, 2);
        host::SetHostScreens({m_Main});
    }

    void TearDown() override
    {
        DisplayManager::Destroy();
        EXPECT_EQ(GetHostStandIn().liveSurfaces, 0);
        ResetHostLayerState();
    }

    std::shared_ptr<host::HostScreen> m_Main;
};

TEST_F(DisplayManagerTest, SecondInitializeAssertsAndKeepsTheFirstInstance)
{
    DisplayManager* first = DisplayManager::Initialize();
    EXPECT_EQ(DisplayManager::Initialize(), first);
    EXPECT_STREQ(GetLastOrvelHostAssertion(), "[DisplayManager Initialize] called after creating handler");
    EXPECT_EQ(DisplayManager::Instance(), first);
    EXPECT_EQ(first->mainDisplay(), first->display(m_Main.get()));
    EXPECT_EQ(first->mainDisplay()->screenSize(), (host::HostSize{320, 240}));
    DisplayConnection* main = first->mainDisplay();
    first->registerScreen(m_Main.get()); // a second registration keeps the connection
    EXPECT_EQ(first->display(m_Main.get()), main);
    EXPECT_EQ(first->displayCount(), 1u);
    const auto stranger = MakeScreen(10, 10, 1);
    EXPECT_EQ(first->display(stranger.get()), nullptr);
    EXPECT_FALSE(first->displayAvailable(stranger.get()));
}

TEST_F(DisplayManagerTest, ScreensConnectingAndDisconnectingRebuildTheDisplayList)
{
    DisplayManager* manager = DisplayManager::Initialize();
    const auto external = MakeScreen(100, 50, 1);
    host::ConnectHostScreen(external);
    EXPECT_EQ(manager->displayCount(), 2u);
    EXPECT_EQ(HostGetDisplayCount(), 2);
    EXPECT_EQ(GetHostStandIn().displayList, (std::vector<const host::HostScreen*>{m_Main.get(), external.get()}));

    host::DisconnectHostScreen(external.get());
    EXPECT_FALSE(HostIsDisplayAvailable(external.get()));
    EXPECT_EQ(GetHostStandIn().displayList, (std::vector<const host::HostScreen*>{m_Main.get()}));

    const auto another = MakeScreen(200, 100, 1);
    host::ConnectHostScreen(another);
    EXPECT_EQ(GetHostStandIn().displayList, (std::vector<const host::HostScreen*>{m_Main.get(), another.get()}));
    EXPECT_EQ(GetHostStandIn().displayListUpdates, 3);
}

// The engine's entries give cameras the displays by their place in the scripts' display list: the target
// display a camera names is sized as that display's surface.
TEST_F(DisplayManagerTest, CamerasSizeTheirTargetDisplayByItsPlaceInTheList)
{
    DisplayManager::Initialize();
    InstallEngineHostEntries();
    const CameraDisplaySlots& cameras = GetCameraDisplaySlots();
    ASSERT_NE(cameras.displayCount, nullptr);
    ASSERT_NE(cameras.displaySize, nullptr);
    const auto external = MakeScreen(100, 50, 1);
    host::ConnectHostScreen(external);
    EXPECT_EQ(cameras.displayCount(), 2);
    struct Case
    {
        int index;
        bool found;
        int width, height;
    };
    for (const Case& c : {Case{0, true, 320, 240}, Case{1, true, 100, 50}, Case{2, false, -1, -1}, Case{-1, false, -1, -1}})
    {
        int width = -1, height = -1;
        EXPECT_EQ(cameras.displaySize(c.index, width, height), c.found) << c.index;
        EXPECT_EQ(width, c.width) << c.index;
        EXPECT_EQ(height, c.height) << c.index;
    }
    // A display that went away is no longer found; the one after it moves up.
    const auto another = MakeScreen(200, 100, 1);
    host::ConnectHostScreen(another);
    host::DisconnectHostScreen(external.get());
    int width = 0, height = 0;
    EXPECT_TRUE(cameras.displaySize(1, width, height));
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_FALSE(cameras.displaySize(2, width, height));
    GetCameraDisplaySlots() = CameraDisplaySlots{};
}

TEST_F(DisplayManagerTest, DisconnectedDisplayIsFreedAfterItsSurfacesAreReleased)
{
    DisplayManager* manager = DisplayManager::Initialize();
    const auto external = MakeScreen(100, 50, 1);
    host::ConnectHostScreen(external);
    OrvelRenderSurface color = nullptr, depth = nullptr;
    HostGetDisplayRenderBuffers(external.get(), &color, &depth);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    std::weak_ptr<host::HostObject> view = manager->display(external.get())->view()->weak_from_this();
    const int liveWithExternal = GetHostStandIn().liveSurfaces;

    bool connectionAliveAtRelease = false;
    GetHostEntries().HostReleaseDisplaySurfaces = [&](OrvelRenderSurface c, OrvelRenderSurface d) {
        EXPECT_EQ(c, color);
        EXPECT_EQ(d, depth);
        connectionAliveAtRelease = !view.expired();
    };
    host::DisconnectHostScreen(external.get());
    EXPECT_TRUE(connectionAliveAtRelease);
    EXPECT_TRUE(view.expired());
    EXPECT_LT(GetHostStandIn().liveSurfaces, liveWithExternal);
    EXPECT_EQ(manager->display(external.get()), nullptr);
}

TEST_F(DisplayManagerTest, RenderingResolutionOfAnExternalDisplayAppliesAfterItsNextPresent)
{
    DisplayManager* manager = DisplayManager::Initialize();
    const auto external = MakeScreen(100, 50, 1);
    host::ConnectHostScreen(external);
    int width = 0, height = 0;
    HostGetDisplaySize(external.get(), &width, &height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    DisplayConnection* connection = manager->display(external.get());
    ASSERT_NE(connection->window(), nullptr);
    EXPECT_EQ(connection->window()->GetScreen(), external.get());
    EXPECT_TRUE(connection->view()->IsKindOf(OrvelRenderingView::StaticClass()));

    HostSetDisplayRenderingResolution(external.get(), 50, 25);
    EXPECT_EQ(connection->surface()->targetWidth, 100u);
    connection->present();
    EXPECT_EQ(connection->surface()->targetWidth, 50u);
    EXPECT_EQ(connection->surface()->targetHeight, 25u);
    EXPECT_FALSE(connection->needsRecreateSurface());

    // The main display's resolution goes through the screen manager at once.
    HostSetDisplayRenderingResolution(m_Main.get(), 160, 120);
    ASSERT_EQ(GetHostStandIn().requestedResolutions.size(), 1u);
    EXPECT_EQ(GetHostStandIn().requestedResolutions[0], (std::pair<unsigned, unsigned>{160, 120}));
}

TEST_F(DisplayManagerTest, FrameStepsFanOutToEveryDisplayWithASurface)
{
    DisplayManager* manager = DisplayManager::Initialize();
    const auto external = MakeScreen(100, 50, 1);
    host::ConnectHostScreen(external);
    const auto unused = MakeScreen(80, 60, 1); // never asked to render: no surface, left out
    host::ConnectHostScreen(unused);
    HostGetDisplaySize(m_Main.get(), nullptr, nullptr);
    HostGetDisplaySize(external.get(), nullptr, nullptr);
    OrvelDisplaySurfaceMTL* main = manager->mainDisplay()->surfaceMTL();
    OrvelDisplaySurfaceMTL* second = manager->display(external.get())->surfaceMTL();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(main->commandQueue, second->commandQueue); // a queue per display
    GetHostStandIn().metalQueue = main->commandQueue;
    second->layer->SetDrawablesAvailable(false);

    // One frame as the frame driver runs it, the device presenting inside the player loop step.
    manager->prepareFrameRendering();
    HostStartFrameRendering();
    EXPECT_NE(main->drawable, nullptr);
    EXPECT_EQ(second->drawable, nullptr);
    manager->present();
    manager->teardownRendering();
    EXPECT_EQ(main->drawable, nullptr);

    const auto& buffers = main->commandQueue->GetCommandBuffers();
    ASSERT_FALSE(buffers.empty());
    const auto& commands = buffers.back()->GetCommands();
    ASSERT_EQ(commands.size(), 2u); // the main display's present, then the commit
    EXPECT_EQ(commands[0].kind, metal::EncodedCommand::kPresentDrawable);
    EXPECT_EQ(commands[1].kind, metal::EncodedCommand::kCommit);
    EXPECT_EQ(manager->display(unused.get())->surface(), nullptr);
}

TEST_F(DisplayManagerTest, WrongApiSurfaceAccessorAsserts)
{
    DisplayManager* manager = DisplayManager::Initialize();
    int width = 0;
    HostGetDisplaySize(m_Main.get(), &width, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(manager->mainDisplay()->surfaceGLES(), nullptr);
    EXPECT_STREQ(GetLastOrvelHostAssertion(), "_surface->api != apiMetal");
    EXPECT_NE(manager->mainDisplay()->surfaceMTL(), nullptr);
}

TEST_F(DisplayManagerTest, OpenGLESDisplaysShareTheFirstContextsGroup)
{
    ResetHostLayerState(apiOpenGLES3);
    host::SetHostScreens({m_Main});
    GLContextSettings settings;
    settings.api = apiOpenGLES3;
    std::unique_ptr<GLContext> first = GLContext::Create(settings);
    if (!first)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context";
    GetOrvelRenderingState().firstContext = first.get();
    GetOrvelRenderingState().msaaSupported = true;
    DisplayManager* manager = DisplayManager::Initialize();
    const auto external = MakeScreen(100, 50, 2);
    host::ConnectHostScreen(external);
    int width = 0, height = 0;
    HostGetDisplaySize(external.get(), &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    OrvelDisplaySurfaceGLES* surface = manager->display(external.get())->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->context, nullptr);
    EXPECT_EQ(surface->context->GetSharegroup(), first->GetSharegroup());
    EXPECT_NE(surface->systemFramebuffer, 0u);
    host::DisconnectHostScreen(external.get());
    DisplayManager::Destroy();
    GLContext::ClearCurrent();
}
} // namespace

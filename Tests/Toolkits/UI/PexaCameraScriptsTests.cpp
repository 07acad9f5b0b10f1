// The two camera scripts: an orthographic camera sized to half its viewport's pixel height, one fitted between two
// markers as another camera sees them, and a UI root switching the orthographic script off.
#include <gtest/gtest.h>

#include <memory>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaOrthoCamera.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaViewportCamera.h"

namespace pexacamerascriptscases
{
using managed::Ref;
using OrvelEngine::Camera;
using OrvelEngine::GameObject;
using OrvelEngine::Rect;
using OrvelEngine::Vector3;

class PexaCameraScriptsTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    static Ref<Camera> NewCamera(const char* name)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        return go->AddComponent<Camera>();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

TEST_F(PexaCameraScriptsTest, AnOrthographicCameraCoversHalfItsViewportsPixelHeight)
{
    screen = std::make_unique<pexatest::PexaScreenScope>(1024, 768);
    Ref<Camera> camera = NewCamera("Eye");
    camera->set_rect(Rect(0.0f, 0.25f, 1.0f, 0.5f));
    Ref<PexaOrthoCamera> ortho = camera->get_gameObject()->AddComponent<PexaOrthoCamera>();
    RunFrame();
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 192.0f);
    camera->get_transform()->set_localScale(Vector3(1.0f, 2.0f, 1.0f));
    RunFrame();
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 384.0f) << "the world scale's y enters";
}

TEST_F(PexaCameraScriptsTest, AViewportCameraFitsTheAreaBetweenItsMarkers)
{
    screen = std::make_unique<pexatest::PexaScreenScope>(1000, 1000);
    Ref<Camera> source = NewCamera("Source");
    source->set_orthographic(true);
    source->set_orthographicSize(5.0f);
    source->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
    Ref<GameObject> topLeft = managed::New<GameObject>(System::String::New("TopLeft"));
    Ref<GameObject> bottomRight = managed::New<GameObject>(System::String::New("BottomRight"));
    // The markers where the source camera shows the screen points (100, 500) and (300, 200).
    topLeft->get_transform()->set_position(source->ScreenToWorldPoint(Vector3(100.0f, 500.0f, 10.0f)));
    bottomRight->get_transform()->set_position(source->ScreenToWorldPoint(Vector3(300.0f, 200.0f, 10.0f)));
    Ref<Camera> camera = NewCamera("Inset");
    camera->set_orthographic(true);
    Ref<PexaViewportCamera> viewport = camera->get_gameObject()->AddComponent<PexaViewportCamera>();
    viewport->sourceCamera = source;
    viewport->topLeft = topLeft->get_transform();
    viewport->bottomRight = bottomRight->get_transform();
    RunFrame();
    const Rect r = camera->get_rect();
    EXPECT_NEAR(r.x, 0.1f, 1e-4f);
    EXPECT_NEAR(r.y, 0.2f, 1e-4f);
    EXPECT_NEAR(r.width, 0.2f, 1e-4f);
    EXPECT_NEAR(r.height, 0.3f, 1e-4f);
    EXPECT_NEAR(camera->get_orthographicSize(), 0.3f, 1e-4f);
}

TEST_F(PexaCameraScriptsTest, AUIRootSwitchesItsOrthographicScriptOffAndSizesItsCamera)
{
    screen = std::make_unique<pexatest::PexaScreenScope>(1024, 768);
    Ref<GameObject> rootObject = managed::New<GameObject>(System::String::New("Root"));
    Ref<Camera> camera = NewCamera("Eye");
    camera->get_transform()->SetParent(rootObject->get_transform().Get(), false);
    Ref<PexaOrthoCamera> ortho = camera->get_gameObject()->AddComponent<PexaOrthoCamera>();
    rootObject->AddComponent<PexaRoot>();
    scripttest::ScriptLogCapture log;
    RunFrame();
    RunFrame();
    EXPECT_FALSE(ortho->get_enabled());
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 1.0f);
    EXPECT_EQ(log.Count("its orthographic-camera script is switched off"), 1u);
}
} // namespace pexacamerascriptscases

#include <cmath>
#include <vector>

#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Rendering/RenderObjectList.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
// What the render step saw: the cameras in order, and what a test asks it to do on the way.
struct RenderManagerPass
{
    std::vector<int32_t> rendered;
    std::vector<int32_t> currentAtRender;
    void (*onRender)(Camera& camera) = nullptr;
};
RenderManagerPass* s_RenderManagerPass = nullptr;

void RenderManagerRecordRender(Camera& camera, CullingOutput&, int)
{
    s_RenderManagerPass->rendered.push_back(camera.GetInstanceID());
    s_RenderManagerPass->currentAtRender.push_back(GetRenderManager().GetCurrentCameraID());
    if (s_RenderManagerPass->onRender != nullptr)
        s_RenderManagerPass->onRender(camera);
}

std::vector<int32_t> RenderManagerIDs(std::initializer_list<Camera*> cameras)
{
    std::vector<int32_t> ids;
    for (Camera* camera : cameras)
        ids.push_back(camera->GetInstanceID());
    return ids;
}

std::vector<int32_t> RenderManagerOnScreen()
{
    const RenderManager::CameraList& list = GetRenderManager().GetOnScreenCameras();
    return std::vector<int32_t>(list.begin(), list.end());
}

class RenderManagerTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        s_RenderManagerPass = &pass;
        GetCameraPassSteps() = CameraPassSteps{nullptr, &RenderManagerRecordRender};
    }
    void TearDown() override
    {
        RenderingTest::TearDown();
        s_RenderManagerPass = nullptr;
    }
    RenderManagerPass pass;
};

Camera* s_RenderManagerLateCamera = nullptr;
} // namespace

TEST_F(RenderManagerTest, CamerasRenderInAscendingDepthAndEqualDepthsInArrivalOrder)
{
    Camera* first = NewCamera(1);
    Camera* zero = NewCamera(0);
    Camera* second = NewCamera(1);
    // NaN is never greater: such a camera goes behind everything there, and a later camera still finds its place.
    Camera* nan = NewCamera(std::nanf(""));
    Camera* half = NewCamera(0.5f);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(pass.rendered, RenderManagerIDs({zero, half, first, second, nan}));
    EXPECT_EQ(pass.currentAtRender, pass.rendered);
}

TEST_F(RenderManagerTest, ChangesDuringAPassWaitForItsEnd)
{
    Camera* a = NewCamera(0);
    Camera* b = NewCamera(1);
    Camera* removedThenAdded = NewCamera(2);
    Camera* addedThenRemoved = NewCamera(3);
    addedThenRemoved->SetEnabled(false);
    s_RenderManagerLateCamera = nullptr;
    pass.onRender = [](Camera& camera) {
        if (s_RenderManagerLateCamera != nullptr || camera.GetDepth() != 0)
            return;
        // A new camera in front of everything: not rendered in this pass.
        s_RenderManagerLateCamera = static_cast<Camera*>(Object::CreateObjectByClassID(
            Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        s_RenderManagerLateCamera->Reset();
        s_RenderManagerLateCamera->SetDepth(-1);
        camera.GetGameObjectPtr()->AttachComponent(*s_RenderManagerLateCamera);
    };
    GetRenderManager().RenderCameras();
    ASSERT_NE(s_RenderManagerLateCamera, nullptr);
    EXPECT_EQ(pass.rendered, RenderManagerIDs({a, b, removedThenAdded}));
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({s_RenderManagerLateCamera, a, b, removedThenAdded}));

    // Removed then added while rendering ends up added; added then removed ends up removed.
    pass.rendered.clear();
    pass.onRender = nullptr;
    static Camera* s_Toggled[2];
    s_Toggled[0] = removedThenAdded;
    s_Toggled[1] = addedThenRemoved;
    pass.onRender = [](Camera& camera) {
        if (camera.GetDepth() != -1)
            return;
        s_Toggled[0]->SetEnabled(false);
        s_Toggled[0]->SetEnabled(true);
        s_Toggled[1]->SetEnabled(true);
        s_Toggled[1]->SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    // Both stay in the list during the pass; only the one enabled at its turn renders.
    EXPECT_EQ(pass.rendered, RenderManagerIDs({s_RenderManagerLateCamera, a, b, removedThenAdded}));
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({s_RenderManagerLateCamera, a, b, removedThenAdded}));
    EXPECT_TRUE(GetRenderManager().GetOffScreenCameras().empty());
}

TEST_F(RenderManagerTest, ATargetTextureMovesTheCameraToTheTextureCameras)
{
    Camera* screen = NewCamera(0);
    Camera* textured = NewCamera(0);
    auto* texture = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    textured->SetTargetTexture(texture);
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({screen}));
    GetRenderManager().RenderTextureCameras();
    EXPECT_EQ(pass.rendered, RenderManagerIDs({textured}));
    textured->SetTargetTexture(nullptr);
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({screen, textured}));
    DeleteObjectImmediately(texture);
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraMakesTheFirstOnScreenCameraCurrent)
{
    Camera* a = NewCamera(0);
    Camera* b = NewCamera(1);
    GetRenderManager().SetCurrentCamera(b);
    b->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), a);
    a->SetEnabled(false);
    EXPECT_EQ(GetRenderManager().GetCurrentCameraID(), 0);
}

TEST_F(RenderManagerTest, ACameraDestroyedDuringThePassIsSkipped)
{
    Camera* a = NewCamera(0);
    Camera* b = NewCamera(1);
    static int32_t s_Doomed;
    s_Doomed = b->GetInstanceID();
    pass.onRender = [](Camera&) {
        if (Object* doomed = Object::FindLoadedObject(s_Doomed))
            Orvel::DestroyGameObjectHierarchy(*static_cast<Orvel::Component*>(doomed)->GetGameObjectPtr());
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(pass.rendered, RenderManagerIDs({a}));
    EXPECT_EQ(GetRenderManager().GetCurrentCameraID(), 0);
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({a}));
}

TEST_F(RenderManagerTest, ACameraDisabledByItsCullingIsNotRendered)
{
    Camera* a = NewCamera(0);
    Camera* b = NewCamera(1);
    GetCameraPassSteps().cull = [](Camera& camera, CullingOutput&) {
        if (camera.GetDepth() == 0)
            camera.SetEnabled(false);
    };
    GetRenderManager().RenderCameras();
    EXPECT_EQ(pass.rendered, RenderManagerIDs({b}));
    EXPECT_EQ(RenderManagerOnScreen(), RenderManagerIDs({b}));
    (void)a;
}

TEST_F(RenderManagerTest, TheWindowRectangleReaspectsOnScreenCamerasWithImplicitAspect)
{
    Camera* implicit = NewCamera(0);
    Camera* explicitAspect = NewCamera(0);
    explicitAspect->SetAspect(3);
    Camera* textured = NewCamera(0);
    auto* texture = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    textured->SetTargetTexture(texture);
    textured->SetAspect(0.5f);
    // The screen's size reaches the window rectangle.
    SetScreenSize(200, 100);
    EXPECT_EQ(GetRenderManager().GetWindowRect(), Rectf(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(implicit->GetAspect(), 2.0f);
    EXPECT_FLOAT_EQ(explicitAspect->GetAspect(), 3.0f);
    EXPECT_FLOAT_EQ(textured->GetAspect(), 0.5f);
    textured->SetTargetTexture(nullptr);
    DeleteObjectImmediately(texture);
}

namespace
{
struct RenderManagerNamedRenderable : Renderable
{
    void RenderRenderable() override {}
};

struct RenderManagerScript
{
    RenderObjectNode node;
    int calls = 0;
    RenderManagerScript* other = nullptr;
    bool removeSelf = false;
    bool addOther = false;
};

void RenderManagerScriptInvoke(RenderObjectNode& node)
{
    auto* script = reinterpret_cast<RenderManagerScript*>(&node);
    ++script->calls;
    if (script->removeSelf)
        RenderObjectList::Unlink(node);
    if (script->addOther && script->other != nullptr)
        GetRenderObjectList().PushBack(script->other->node);
}
} // namespace

TEST_F(RenderManagerTest, RenderablesKeepArrivalOrderWithinAQueueAndLeaveWhole)
{
    RenderManagerNamedRenderable a, b, c;
    RenderManager& manager = GetRenderManager();
    manager.AddRenderable(&a, 3000);
    manager.AddRenderable(&b, 2501);
    manager.AddRenderable(&c, 3000);
    manager.AddRenderable(&a, 3000);
    std::vector<Renderable*> order;
    for (const auto& entry : manager.GetRenderables())
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<Renderable*>{&b, &a, &c, &a}));
    manager.RemoveRenderable(&a);
    order.clear();
    for (const auto& entry : manager.GetRenderables())
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<Renderable*>{&b, &c}));
    manager.RemoveRenderable(&b);
    manager.RemoveRenderable(&c);
    EXPECT_TRUE(manager.GetRenderables().empty());
}

TEST_F(RenderManagerTest, RenderObjectScriptsMayLeaveOrBringOthersDuringTheWalk)
{
    RenderManagerScript leaving, adding, added, last;
    for (RenderManagerScript* script : {&leaving, &adding, &added, &last})
        script->node.invoke = &RenderManagerScriptInvoke;
    leaving.removeSelf = true;
    adding.addOther = true;
    adding.other = &added;
    RenderObjectList& list = GetRenderObjectList();
    list.PushBack(leaving.node);
    list.PushBack(adding.node);
    list.PushBack(last.node);
    GetRenderManager().InvokeOnRenderObject();
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(adding.calls, 1);
    EXPECT_EQ(added.calls, 0); // joined during the walk: called from the next one
    EXPECT_EQ(last.calls, 1);
    EXPECT_FALSE(leaving.node.IsLinked());
    adding.addOther = false;
    GetRenderManager().InvokeOnRenderObject();
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(last.calls, 2);
    list.Clear();
}

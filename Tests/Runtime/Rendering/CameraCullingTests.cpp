// A camera's cull: its refusals, the order of its messages, the pre-pass flags, the culling parameters and the
// pass that keeps what the output points at alive.
#include <climits>

#include "Runtime/Rendering/DeviceMatrices.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"

using namespace renderingtest;

namespace
{
using CameraCullingTest = CullingTest;

} // namespace

TEST_F(CameraCullingTest, RecursiveCullingIsRefusedAndTheOuterCullCompletes)
{
    Camera* camera = NewCamera(0);
    TestRenderer* r = Place("R", Vector3f(0, 0, 5), true);
    int inner = 0;
    ProbeOf(r)->action = [camera, &inner](const std::string& message) {
        if (message != "OnWillRenderObject")
            return;
        CullingOutput output;
        Camera::Cull(camera, output);
        inner += output.cullingDone ? 1 : 0;
    };
    CullingOutput output;
    Camera::Cull(camera, output);
    EXPECT_TRUE(Logged("Recursive culling with the same camera is not possible."));
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(output.cullingDone);
    EXPECT_FALSE(camera->IsCulling());
}

TEST_F(CameraCullingTest, AnInvalidCameraOrOneItsOwnPreCullDisablesLeavesTheOutputNotDone)
{
    Place("R", Vector3f(0, 0, 5));
    Camera* invalid = NewCamera(0);
    invalid->SetNormalizedViewportRect(Rectf(0, 0, 0, 1));
    CullingOutput first;
    Camera::Cull(invalid, first);
    EXPECT_FALSE(first.cullingDone);
    EXPECT_TRUE(first.visibleRenderers.Empty());

    Camera* disabling = NewCamera(0);
    auto* probe = static_cast<CullingProbe*>(Add(*disabling->GetGameObjectPtr(), CullingProbe::kClassID));
    probe->action = [disabling](const std::string& message) {
        if (message == "OnPreCull")
            disabling->SetEnabled(false);
    };
    CullingOutput second;
    Camera::Cull(disabling, second);
    EXPECT_EQ(Count("Camera:OnPreCull"), 1);
    EXPECT_FALSE(second.cullingDone);
    EXPECT_EQ(Count("R:OnBecameVisible"), 0);
}

TEST_F(CameraCullingTest, WillRenderGoesToReceiversOncePerCameraAfterTheBecameVisibleNotices)
{
    NewCamera(0);
    NewCamera(1);
    TestRenderer* receiver = Place("Receiver", Vector3f(0, 0, 5), true);
    Place("Plain", Vector3f(1, 0, 5), false);
    GetRenderManager().RenderCameras();
    const std::vector<std::string> expected = {"Receiver:OnBecameVisible", "Plain:OnBecameVisible",
                                               "Receiver:OnWillRenderObject", "Receiver:OnWillRenderObject"};
    EXPECT_EQ(CullingProbe::Events(), expected);
    ASSERT_EQ(SeenByCameras().size(), 2u);
    EXPECT_TRUE(Saw(SeenByCameras()[1], receiver));

    // Without a LOD group no fade applies.
    CullingOutput output;
    Camera::Cull(NewCamera(2), output);
    ASSERT_EQ(output.visibleRenderers.Size(), 2u);
    EXPECT_FLOAT_EQ(output.visibleRenderers[0].lodFade, 0.999f);
    EXPECT_EQ(output.visibleRenderers[0].worldAABB.GetCenter(), Vector3f(0, 0, 5));
}

TEST_F(CameraCullingTest, LayerDistancesFollowTheFarPlane)
{
    Camera* camera = NewCamera(0);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    camera->SetFar(100);
    float distances[32] = {};
    distances[3] = 10;
    camera->SetLayerCullDistances(distances);
    CullingInput input{};
    Camera::CalculateCullingParameters(camera, input);
    EXPECT_EQ(input.layerCullMode, kLayerCullPlanar);
    EXPECT_FLOAT_EQ(input.layerCullDistances[0], 5 + 100); // 0: the far plane
    EXPECT_FLOAT_EQ(input.layerCullDistances[3], 5 + 10);
    EXPECT_EQ(input.planeCount, 6);

    camera->SetLayerCullSpherical(true);
    Camera::CalculateCullingParameters(camera, input);
    EXPECT_EQ(input.layerCullMode, kLayerCullSpherical);
    EXPECT_EQ(input.layerCullDistances[0], 0);
    EXPECT_EQ(input.layerCullDistances[3], 10);

    // An explicit view matrix: the far plane as the matrix gives it, and the base from it.
    camera->SetLayerCullSpherical(false);
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(2, 2) = -1;
    view.Get(0, 3) = 2;
    view.Get(2, 3) = 4;
    camera->SetWorldToCameraMatrix(view);
    Camera::CalculateCullingParameters(camera, input);
    float planes[6][4];
    FrustumPlanesFromMatrix(camera->GetWorldToClipMatrix().GetPtr(), planes);
    EXPECT_FLOAT_EQ(input.cullingPlanes[5].d, planes[5][3]);
    EXPECT_FLOAT_EQ(input.cullingPlanes[4].d, planes[4][3]);
    EXPECT_NEAR(input.layerCullDistances[3], planes[5][3] - 100 + 10, 1e-3);
}

TEST_F(CameraCullingTest, PixelHeightSaturates)
{
    Camera* camera = NewCamera(0);
    CullingInput input{};
    GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 1e20f));
    Camera::FillCullingInput(camera, input, nullptr, 0);
    EXPECT_EQ(input.pixelHeight, INT_MAX);
    GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 50.7f));
    Camera::FillCullingInput(camera, input, nullptr, 0);
    EXPECT_EQ(input.pixelHeight, 50);
}

TEST_F(CameraCullingTest, AQueuedRendererWaitsForTheUpdateButLeavesAtOnce)
{
    Camera* camera = NewCamera(0);
    TestRenderer* r = NewRenderer();
    r->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    r->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    auto visibleCount = [camera] {
        CullingOutput output;
        Camera::Cull(camera, output);
        return output.visibleRenderers.Size();
    };
    EXPECT_EQ(visibleCount(), 0u);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(visibleCount(), 1u);
    r->SetVisible(false);
    EXPECT_EQ(visibleCount(), 0u);
    r->SetVisible(true);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(visibleCount(), 1u);
    r->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(visibleCount(), 0u);
}

TEST_F(CameraCullingTest, DestructionAskedForDuringThePassWaitsForItsEnd)
{
    Camera* camera = NewCamera(0);
    const int32_t cameraID = camera->GetInstanceID();
    TestRenderer* a = Place("A", Vector3f(-1, 0, 5), true);
    TestRenderer* b = Place("B", Vector3f(1, 0, 5), true);
    Orvel::Material* material = MaterialWithShader(nullptr);
    b->SetMaterial(material, 0);
    const int32_t bID = b->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();
    Orvel::GameObject* other = b->GetGameObjectPtr();
    Orvel::GameObject* cameraObject = camera->GetGameObjectPtr();
    ProbeOf(a)->action = [=](const std::string& message) {
        if (message == "OnBecameVisible")
        {
            Orvel::DestroyObjectFully(other, false);
            Orvel::DestroyObjectFully(material, false);
        }
        if (message == "OnWillRenderObject")
            Orvel::DestroyObjectFully(cameraObject, false);
    };
    GetRenderManager().RenderCameras();
    ASSERT_EQ(SeenByCameras().size(), 1u);
    EXPECT_TRUE(Saw(SeenByCameras()[0], b));
    EXPECT_EQ(Count("B:OnWillRenderObject"), 1);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(bID), nullptr);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(materialID), nullptr);
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(cameraID), nullptr);
    EXPECT_EQ(GetScene().GetEntryCount(), 1);
    GetRenderManager().RenderCameras();
    EXPECT_EQ(SeenByCameras().size(), 1u);
}

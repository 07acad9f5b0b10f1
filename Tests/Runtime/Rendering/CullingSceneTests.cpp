// The culling table: removal by moving the last entry, the dirty list, deferred removals while locked, and the
// visibility notices across cameras and frames.
#include <random>

#include "Runtime/Math/Intersection.h"
#include "Runtime/Rendering/SceneCulling.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"

using namespace renderingtest;

namespace
{
using CullingSceneTest = CullingTest;

// An output whose visible dynamic list holds the handles (no static entries without occlusion data).
void MarkSeen(std::initializer_list<int32_t> handles)
{
    CullingOutput output;
    AllocateVisibleIndices(output, kDynamicRenderers, static_cast<int32_t>(handles.size()));
    for (int32_t handle : handles)
        output.visible[kDynamicRenderers].indices[output.visible[kDynamicRenderers].count++] = handle;
    GetScene().MarkVisible(output);
}
} // namespace

TEST_F(CullingSceneTest, RemovalMovesTheLastEntryWithItsBoundsStateAndHandle)
{
    CullingScene& scene = GetScene();
    TestRenderer* a = Place("A", Vector3f(0, 0, 5));
    TestRenderer* b = Place("B", Vector3f(1, 0, 5));
    TestRenderer* c = Place("C", Vector3f(2, 0, 5));
    TestRenderer* d = Place("D", Vector3f(3, 0, 5));
    ASSERT_EQ(scene.GetEntryCount(), 4);

    // The last one: nothing moves.
    d->SetVisible(false);
    EXPECT_EQ(scene.GetEntryCount(), 3);
    EXPECT_EQ(scene.GetEntry(0).renderer, a);
    EXPECT_EQ(scene.GetEntry(1).renderer, b);
    EXPECT_EQ(scene.GetEntry(2).renderer, c);
    EXPECT_EQ(d->GetSceneHandle(), -1);

    // A middle one: the last entry takes its place with its bounds and its whole state byte.
    MarkSeen({2});
    const uint8_t stateOfC = scene.GetVisibilityState(2);
    EXPECT_EQ(stateOfC, kVisibleThisFrame | kBecameVisibleSent);
    a->SetVisible(false);
    ASSERT_EQ(scene.GetEntryCount(), 2);
    EXPECT_EQ(scene.GetEntry(0).renderer, c);
    EXPECT_EQ(c->GetSceneHandle(), 0);
    EXPECT_EQ(scene.GetEntryBounds(0).GetCenter(), Vector3f(2, 0, 5));
    EXPECT_EQ(scene.GetVisibilityState(0), stateOfC);
    EXPECT_EQ(b->GetSceneHandle(), 1);
}

TEST_F(CullingSceneTest, AMovedDirtyEntryIsQueuedAgainAndTheStaleIndexSkipped)
{
    CullingScene& scene = GetScene();
    TestRenderer* a = Place("A", Vector3f(0, 0, 5));
    Place("B", Vector3f(1, 0, 5));
    TestRenderer* c = Place("C", Vector3f(2, 0, 5));
    c->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(7, 0, 5));
    ASSERT_TRUE(scene.GetEntry(2).dirty);
    EXPECT_EQ(scene.GetEntryBounds(2).GetCenter(), Vector3f(2, 0, 5)); // recomputed only before a cull

    a->SetVisible(false);
    ASSERT_EQ(c->GetSceneHandle(), 0);
    EXPECT_EQ(scene.GetDirtyCount(), 2); // the stale 2 and the new 0
    scene.UpdateDirtyBounds();
    EXPECT_EQ(scene.GetEntryBounds(0).GetCenter(), Vector3f(7, 0, 5));
    EXPECT_FALSE(scene.GetEntry(0).dirty);
    EXPECT_EQ(scene.GetDirtyCount(), 0);
    EXPECT_EQ(scene.GetEntryBounds(1).GetCenter(), Vector3f(1, 0, 5));
}

TEST_F(CullingSceneTest, PendingRemovalsGoLargestFirstSoNoWaitingEntryMoves)
{
    CullingScene& scene = GetScene();
    TestRenderer* r[4] = {Place("A", Vector3f(0, 0, 5)), Place("B", Vector3f(1, 0, 5)), Place("C", Vector3f(2, 0, 5)),
                          Place("D", Vector3f(3, 0, 5))};
    scene.SetLocked(true);
    // Adding is refused while locked.
    TestRenderer* late = Place("Late", Vector3f(4, 0, 5));
    EXPECT_EQ(late->GetSceneHandle(), -1);
    r[1]->SetVisible(false); // h1
    r[3]->SetVisible(false); // h2 = last
    EXPECT_EQ(scene.GetEntryCount(), 4);
    EXPECT_TRUE(scene.GetEntry(1).pendingRemoval);
    EXPECT_EQ(scene.GetPendingRemovalCount(), 2);
    scene.SetLocked(false);
    scene.ApplyPendingRemovals();
    ASSERT_EQ(scene.GetEntryCount(), 2);
    EXPECT_EQ(scene.GetEntry(0).renderer, r[0]);
    EXPECT_EQ(scene.GetEntry(1).renderer, r[2]);
    EXPECT_EQ(r[2]->GetSceneHandle(), 1);
    EXPECT_EQ(scene.GetPendingRemovalCount(), 0);
}

TEST_F(CullingSceneTest, AWaitingLastEntryMovedByAnImmediateRemovalKeepsItsPlaceInTheQueue)
{
    CullingScene& scene = GetScene();
    TestRenderer* a = Place("A", Vector3f(0, 0, 5));
    TestRenderer* b = Place("B", Vector3f(1, 0, 5));
    TestRenderer* c = Place("C", Vector3f(2, 0, 5));
    scene.SetLocked(true);
    c->SetVisible(false);
    scene.SetLocked(false);
    // Unlocked again before the queue is applied (a render-time removal): C's entry moves to 0.
    a->SetVisible(false);
    ASSERT_EQ(scene.GetEntryCount(), 2);
    EXPECT_TRUE(scene.GetEntry(0).pendingRemoval);
    scene.ApplyPendingRemovals();
    ASSERT_EQ(scene.GetEntryCount(), 1);
    EXPECT_EQ(scene.GetEntry(0).renderer, b);
    EXPECT_EQ(b->GetSceneHandle(), 0);
}

TEST_F(CullingSceneTest, ABadHandleIsLoggedAndChangesNothing)
{
    Place("A", Vector3f(0, 0, 5));
    for (SceneHandle handle : {-1, 1, 1000})
    {
        messages.clear();
        EXPECT_EQ(GetScene().RemoveRenderer(handle), nullptr);
        EXPECT_TRUE(Logged("Invalid SceneHandle")) << handle;
    }
    EXPECT_EQ(GetScene().GetEntryCount(), 1);
}

TEST_F(CullingSceneTest, TwoCamerasGiveOneBecameVisibleAndALostRendererOneBecameInvisibleTwoFramesOn)
{
    NewCamera(0);
    NewCamera(1);
    TestRenderer* r = Place("R", Vector3f(0, 0, 5));
    CullingScene& scene = GetScene();

    // Frame n: both cameras see it.
    scene.EndFrameVisibility();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(Count("R:OnBecameVisible"), 1);
    EXPECT_TRUE(r->IsVisibleInScene());

    // Frame n + 1: out of view, no notice yet.
    r->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, -50));
    scene.EndFrameVisibility();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(Count("R:OnBecameInvisible"), 0);

    // Frame n + 2: the notice, once.
    scene.EndFrameVisibility();
    EXPECT_EQ(Count("R:OnBecameInvisible"), 1);
    GetRenderManager().RenderCameras();
    scene.EndFrameVisibility();
    EXPECT_EQ(Count("R:OnBecameInvisible"), 1);
    EXPECT_FALSE(r->IsVisibleInScene());
}

TEST_F(CullingSceneTest, ARemovalAskedForInANoticeIsInvisibleForThatCameraAndGoneAfterIt)
{
    NewCamera(0);
    NewCamera(1);
    TestRenderer* keep = Place("Keep", Vector3f(-1, 0, 5), true);
    TestRenderer* leave = Place("Leave", Vector3f(1, 0, 5), true);
    ProbeOf(leave)->action = [leave](const std::string& message) {
        if (message == "OnBecameVisible")
            leave->SetVisible(false);
    };
    GetRenderManager().RenderCameras();
    ASSERT_EQ(SeenByCameras().size(), 2u);
    const SeenByCamera& first = SeenByCameras()[0];
    EXPECT_TRUE(Saw(first, keep));
    EXPECT_FALSE(Saw(first, leave));
    EXPECT_EQ(first.entryCount, 2); // still in the table while its camera renders
    EXPECT_FALSE(Saw(SeenByCameras()[1], leave));
    EXPECT_EQ(GetScene().GetEntryCount(), 1);
    EXPECT_EQ(Count("Leave:OnWillRenderObject"), 0);
    EXPECT_EQ(Count("Keep:OnWillRenderObject"), 2);
}

TEST_F(CullingSceneTest, DestroyingAnotherRendererInsideBecameInvisibleTouchesNoFreedMemory)
{
    NewCamera(0);
    TestRenderer* a = Place("A", Vector3f(-1, 0, 5));
    TestRenderer* b = Place("B", Vector3f(1, 0, 5));
    Orvel::GameObject* other = b->GetGameObjectPtr();
    ProbeOf(a)->action = [other](const std::string& message) {
        if (message == "OnBecameInvisible")
            Orvel::DestroyObjectFully(other, false);
    };
    CullingScene& scene = GetScene();
    scene.EndFrameVisibility();
    GetRenderManager().RenderCameras();
    // Both leave the view; at the frame start after next A's notice destroys B, whose notice is then skipped.
    a->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(-1, 0, -50));
    b->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 0, -50));
    scene.EndFrameVisibility();
    GetRenderManager().RenderCameras();
    scene.EndFrameVisibility();
    EXPECT_EQ(Count("A:OnBecameInvisible"), 1);
    // The removal was carried out with the frame start, not left for a later camera.
    EXPECT_EQ(scene.GetEntryCount(), 1);
    EXPECT_EQ(scene.GetPendingRemovalCount(), 0);
    EXPECT_EQ(scene.GetEntry(0).renderer, a);
}

TEST_F(CullingSceneTest, EntryTest)
{
    TestRenderer* renderer = NewRenderer();
    CullingInput input{};
    input.cullingMask = ~0u;
    input.eyePosition = Vector3f(0, 0, 0);
    // The far plane looks back along -z: planar distance terms are base + d.
    input.cullingPlanes[5] = Plane(Vector3f(0, 0, -1), 0);
    const uint8_t groupMasks[2] = {0, 0x2};
    input.lodMasks = groupMasks;
    input.lodMaskCount = 2;
    const AABB near(Vector3f(0, 0, 10), Vector3f(1, 1, 1));

    struct Case
    {
        const char* name;
        SceneEntry entry;
        uint32_t mask;
        int mode;
        float distance; // of layer 3
        bool visible;
    };
    const SceneEntry plain{renderer, 3, -1, 0, 0, false, false, false};
    SceneEntry nullRenderer = plain;
    nullRenderer.renderer = nullptr;
    SceneEntry pending = plain;
    pending.pendingRemoval = true;
    SceneEntry lodOn = plain;
    lodOn.lodGroupIndex = 1;
    lodOn.lodMask = 0x2;
    SceneEntry lodOff = lodOn;
    lodOff.lodMask = 0x1;
    const Case cases[] = {
        {"visible", plain, ~0u, kLayerCullNone, 0, true},
        {"layer off", plain, ~(1u << 3), kLayerCullNone, 0, false},
        {"null renderer", nullRenderer, ~0u, kLayerCullNone, 0, false},
        {"pending", pending, ~0u, kLayerCullNone, 0, false},
        {"LOD level on", lodOn, ~0u, kLayerCullNone, 0, true},
        {"LOD level off", lodOff, ~0u, kLayerCullNone, 0, false},
        {"spherical 0 = no limit", plain, ~0u, kLayerCullSpherical, 0, true},
        {"spherical within", plain, ~0u, kLayerCullSpherical, 10, true},
        {"spherical beyond", plain, ~0u, kLayerCullSpherical, 9.9f, false},
        {"planar reaches the box", plain, ~0u, kLayerCullPlanar, 9.5f, true},
        {"planar stops short", plain, ~0u, kLayerCullPlanar, 8.5f, false},
    };
    for (const Case& c : cases)
    {
        input.cullingMask = c.mask;
        input.layerCullMode = c.mode;
        input.layerCullDistances[3] = c.distance;
        EXPECT_EQ(IsSceneEntryVisible(c.entry, near, input), c.visible) << c.name;
    }
}

TEST_F(CullingSceneTest, AThousandRandomBoxesCullLikeAPlainPlaneTest)
{
    Camera* camera = NewCamera(0);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(3, -2, -4));
    camera->SetFar(60);
    std::mt19937 random(43);
    std::uniform_real_distribution<float> position(-80, 80);
    std::uniform_real_distribution<float> size(0.05f, 6);
    std::vector<TestRenderer*> renderers;
    for (int i = 0; i < 1000; ++i)
    {
        TestRenderer* r = Place("Box", Vector3f(position(random), position(random), position(random)));
        r->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(size(random), size(random), size(random))));
        renderers.push_back(r);
    }
    CullingOutput output;
    Camera::Cull(camera, output);
    ASSERT_TRUE(output.cullingDone);

    Plane planes[6];
    float base = 0;
    Camera::CalculateFrustumPlanes(camera, planes, camera->GetWorldToClipMatrix(), base, false, camera->GetFar());
    std::vector<BaseRenderer*> expected;
    for (TestRenderer* r : renderers)
        if (IntersectAABBPlanes(r->GetWorldAABB(), planes, 6))
            expected.push_back(r);
    std::vector<BaseRenderer*> visible;
    for (const VisibleRenderer& v : output.visibleRenderers)
        visible.push_back(v.renderer);
    std::sort(expected.begin(), expected.end());
    std::sort(visible.begin(), visible.end());
    EXPECT_GT(expected.size(), 10u);
    EXPECT_LT(expected.size(), 990u);
    EXPECT_EQ(visible, expected);
}

TEST_F(CullingSceneTest, TheEntryFollowsTheLayerAndTheWillRenderReceivers)
{
    Camera* camera = NewCamera(0);
    TestRenderer* r = Place("R", Vector3f(0, 0, 5));
    const SceneHandle handle = r->GetSceneHandle();
    EXPECT_FALSE(GetScene().GetEntry(handle).wantsWillRender);
    r->GetGameObjectPtr()->SetLayer(5);
    EXPECT_EQ(GetScene().GetEntry(handle).layer, 5);
    camera->SetCullingMask(~(1u << 5));
    CullingOutput hidden;
    Camera::Cull(camera, hidden);
    EXPECT_TRUE(hidden.visibleRenderers.Empty());

    ProbeOf(r)->wantsWillRender = true;
    r->GetGameObjectPtr()->UpdateMessageMask();
    EXPECT_TRUE(GetScene().GetEntry(handle).wantsWillRender);
    camera->SetCullingMask(~0u);
    CullingOutput seen;
    Camera::Cull(camera, seen);
    EXPECT_EQ(Count("R:OnWillRenderObject"), 1);
}

TEST_F(CullingSceneTest, RemovalsAskedForDuringATextureCameraAreCarriedOutAfterIt)
{
    auto* target = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Camera* camera = NewCamera(0);
    camera->SetTargetTexture(target);
    ASSERT_EQ(GetRenderManager().GetOffScreenCameras().size(), 1u);
    TestRenderer* leave = Place("Leave", Vector3f(0, 0, 5));
    ProbeOf(leave)->action = [leave](const std::string& message) {
        if (message == "OnBecameVisible")
            leave->SetVisible(false);
    };
    GetRenderManager().RenderTextureCameras();
    ASSERT_EQ(SeenByCameras().size(), 1u);
    EXPECT_EQ(GetScene().GetEntryCount(), 0);
    EXPECT_EQ(GetScene().GetPendingRemovalCount(), 0);
    camera->SetTargetTexture(nullptr);
    DeleteObjectImmediately(target);
}

// Cameras culling with a level's baked rooms: the scene's mapping of data objects onto its first entries, the
// doorway's portal component and its bit, what the kit hides, and data that cannot be used.
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/OcclusionCulling.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Platform/Occlusion/OcclusionTestRooms.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Runtime/Rendering/OcclusionSettingsBody.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
bool s_UsedOcclusion = false;

void RecordSeenAndOcclusion(Camera& camera, CullingOutput& output, int pass)
{
    s_UsedOcclusion = output.input.useOcclusionForRenderers;
    RecordSeen(camera, output, pass);
}

class OcclusionCullingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        GetCameraPassSteps().render = &RecordSeenAndOcclusion;
    }
    void TearDown() override
    {
        DropSettings();
        CullingTest::TearDown();
    }

    // The level's scene settings over the data, naming objects and portals by instance ID.
    SceneSettings* LoadSettings(const std::vector<uint8_t>& data, const std::vector<int32_t>& renderers,
                                const std::vector<int32_t>& portals = {})
    {
        DropSettings();
        settings = static_cast<SceneSettings*>(
            Object::CreateObjectByClassID(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        ReadObjectFromMemory(*settings, SceneSettingsBody(data, renderers, portals), 0);
        SetGlobalManager(kSceneSettings, settings);
        settings->FinishLoad(0);
        return settings;
    }
    void DropSettings()
    {
        if (settings == nullptr)
            return;
        SetGlobalManager(kSceneSettings, nullptr);
        DeleteObjectImmediately(settings);
        settings = nullptr;
    }
    OcclusionPortal* NewPortal(bool open)
    {
        auto* portal = static_cast<OcclusionPortal*>(Add(*NewObject("Door"), OcclusionPortal::kClassID));
        portal->SetOpen(open);
        return portal;
    }
    // One frame of the on-screen cameras; what the last camera saw.
    const SeenByCamera& RenderFrame()
    {
        GetScene().EndFrameVisibility();
        GetRenderManager().RenderCameras();
        return SeenByCameras().back();
    }

    SceneSettings* settings = nullptr;
};
} // namespace

TEST_F(OcclusionCullingTest, TheCameraSeesThroughAnOpenDoorOnlyAndNeverBehindTheWall)
{
    NewCamera(0);
    TestRenderer* hall = Place("Hall", Vector3f(0, 0, 10));
    TestRenderer* side = Place("Side", Vector3f(-9, 0, 22));
    TestRenderer* behind = Place("Behind", Vector3f(-6, 0, 34));
    TestRenderer* dynamicHall = Place("Dynamic Hall", Vector3f(2, 0, 8));
    TestRenderer* dynamicBehind = Place("Dynamic Behind", Vector3f(-6, 0, 30));
    OcclusionPortal* door = NewPortal(false);
    LoadSettings(occlusiontest::BakeRooms(), {hall->GetInstanceID(), side->GetInstanceID(), behind->GetInstanceID()},
                 {door->GetInstanceID()});
    EXPECT_EQ(door->GetPortalIndex(), -1) << "unmapped until the first camera rebuilds";

    const SeenByCamera& closed = RenderFrame();
    ASSERT_EQ(GetScene().GetStaticCount(), 3);
    EXPECT_EQ(door->GetPortalIndex(), 0);
    EXPECT_FALSE(GetScene().IsPortalOpen(0)) << "stored closed";
    EXPECT_TRUE(s_UsedOcclusion);
    EXPECT_TRUE(Saw(closed, hall));
    EXPECT_TRUE(Saw(closed, dynamicHall));
    EXPECT_FALSE(Saw(closed, side));
    EXPECT_FALSE(Saw(closed, behind));
    EXPECT_FALSE(Saw(closed, dynamicBehind));

    door->SetOpen(true);
    const SeenByCamera& open = RenderFrame();
    EXPECT_TRUE(Saw(open, side));
    EXPECT_FALSE(Saw(open, behind));
    EXPECT_FALSE(Saw(open, dynamicBehind));
    EXPECT_EQ(Count("Side:OnBecameVisible"), 1);

    // A closed door whose object is deactivated never blocks the view.
    door->SetOpen(false);
    EXPECT_FALSE(GetScene().IsPortalOpen(0));
    door->GetGameObjectPtr()->Deactivate(0);
    EXPECT_TRUE(GetScene().IsPortalOpen(0));
    EXPECT_TRUE(door->IsOpenEffective());
    EXPECT_TRUE(Saw(RenderFrame(), side));
}

TEST_F(OcclusionCullingTest, AnEyeInNoRoomCullsWithThePlanesAndSwitchesOcclusionOff)
{
    Camera* camera = NewCamera(0);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, -20));
    TestRenderer* hall = Place("Hall", Vector3f(0, 0, 10));
    TestRenderer* behind = Place("Behind", Vector3f(-6, 0, 34));
    LoadSettings(occlusiontest::BakeRooms(), {hall->GetInstanceID(), 0, behind->GetInstanceID()});
    const SeenByCamera& seen = RenderFrame();
    EXPECT_FALSE(s_UsedOcclusion);
    EXPECT_TRUE(Saw(seen, behind)) << "the planes alone decide";
}

TEST_F(OcclusionCullingTest, EveryDataObjectOwnsOnePositionBelowNInObjectOrder)
{
    NewCamera(0);
    TestRenderer* first = Place("First", Vector3f(0, 0, 10));
    TestRenderer* other = Place("Other", Vector3f(1, 0, 10));
    TestRenderer* late = Place("Late", Vector3f(2, 0, 10));
    late->SetEnabled(false);
    Orvel::GameObject* notRenderer = NewObject("Plain");
    // Objects: 0 names Other, 1 a game object, 2 Other again, 3 Late, 4 past the list.
    std::vector<occlusion::Box> boxes(5, occlusiontest::Cube(0, 0, 10));
    LoadSettings(occlusiontest::BakeRooms(boxes), {other->GetInstanceID(), notRenderer->GetInstanceID(),
                                                   other->GetInstanceID(), late->GetInstanceID()});
    RenderFrame();
    CullingScene& scene = GetScene();
    ASSERT_EQ(scene.GetStaticCount(), 5);
    EXPECT_EQ(other->GetSceneHandle(), 0);
    for (int32_t i = 1; i < 5; ++i)
        EXPECT_EQ(scene.GetEntry(i).renderer, nullptr) << "placeholder at " << i;
    EXPECT_GE(first->GetSceneHandle(), 5);
    EXPECT_EQ(scene.GetEntryCount(), 6);

    // Entering after the rebuild it is dynamic; the next rebuild makes it static at its object's place.
    late->SetEnabled(true);
    Renderer::UpdatePendingRenderers();
    EXPECT_GE(late->GetSceneHandle(), 5);
    scene.InvalidateOcclusion();
    EXPECT_EQ(scene.GetEntryCount(), 3) << "placeholders dropped with the mapping";
    RenderFrame();
    EXPECT_EQ(late->GetSceneHandle(), 3);
    EXPECT_EQ(other->GetSceneHandle(), 0);
}

TEST_F(OcclusionCullingTest, DataThatCannotBeUsedLeavesThePlanesToCull)
{
    std::vector<uint8_t> old = occlusiontest::BakeRooms();
    old[4] = 1;
    std::vector<uint8_t> damaged = occlusiontest::BakeRooms();
    damaged.resize(damaged.size() - 8);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> data;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, nullptr},
        {"old", old, "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data."},
        {"damaged", damaged, "The level's occlusion culling data is damaged"},
    };
    NewCamera(0);
    for (const Case& c : cases)
    {
        messages.clear();
        SceneSettings* loaded = LoadSettings(c.data, {});
        EXPECT_EQ(loaded->GetOcclusionData(), nullptr) << c.name;
        RenderFrame();
        EXPECT_EQ(GetScene().GetStaticCount(), 0) << c.name;
        EXPECT_FALSE(s_UsedOcclusion) << c.name;
        if (c.message != nullptr)
            EXPECT_TRUE(Logged(c.message)) << c.name;
        else
            EXPECT_TRUE(messages.empty()) << c.name;
        std::vector<uint8_t> written;
        WriteObjectToMemory(*loaded, written, 0);
        EXPECT_EQ(written.size(), 12u) << c.name << ": rejected data is not written back";
    }
}

TEST_F(OcclusionCullingTest, DestroyingOrRereadingTheSettingsWhileCamerasRenderForgetsTheMappingFirst)
{
    NewCamera(0);
    TestRenderer* hall = Place("Hall", Vector3f(0, 0, 10));
    LoadSettings(occlusiontest::BakeRooms(), {hall->GetInstanceID()});
    RenderFrame();
    ASSERT_NE(GetScene().GetOcclusionQuery(), nullptr);
    // Read again, its old data is released: the scene lets go of it first.
    ObjectBodyWriter empty;
    empty.Int32(0).Int32(0).Int32(0);
    ReadObjectFromMemory(*settings, empty.Bytes(), 0);
    EXPECT_EQ(GetScene().GetOcclusionQuery(), nullptr);
    EXPECT_TRUE(Saw(RenderFrame(), hall));
    LoadSettings(occlusiontest::BakeRooms(), {hall->GetInstanceID()});
    RenderFrame();
    ASSERT_NE(GetScene().GetOcclusionQuery(), nullptr);
    DropSettings();
    EXPECT_EQ(GetScene().GetOcclusionData(), nullptr);
    EXPECT_EQ(GetScene().GetOcclusionQuery(), nullptr);
    EXPECT_EQ(GetScene().GetStaticCount(), 0);
    EXPECT_TRUE(Saw(RenderFrame(), hall));
}

TEST_F(OcclusionCullingTest, ClearingWhileTheTableIsLockedDropsPlaceholdersOnlyOnceItIsFree)
{
    NewCamera(0);
    TestRenderer* hall = Place("Hall", Vector3f(0, 0, 10));
    LoadSettings(occlusiontest::BakeRooms(), {hall->GetInstanceID()});
    RenderFrame();
    CullingScene& scene = GetScene();
    ASSERT_EQ(scene.GetEntryCount(), 3);
    {
        CullingSceneLock lock(scene);
        scene.ClearOcclusion();
        EXPECT_EQ(scene.GetOcclusionQuery(), nullptr) << "the data is forgotten at once";
        EXPECT_EQ(scene.GetEntryCount(), 3) << "entries stay where they are while locked";
    }
    scene.ApplyPendingRemovals();
    EXPECT_EQ(scene.GetEntryCount(), 1);
    EXPECT_EQ(scene.GetEntry(hall->GetSceneHandle()).renderer, hall);
}

TEST_F(OcclusionCullingTest, PortalIndicesOutsideTheDataAreRefused)
{
    NewCamera(0);
    OcclusionPortal* door = NewPortal(false);
    CullingScene& scene = GetScene();
    scene.SetPortalOpen(7, true);
    EXPECT_FALSE(Logged("Invalid portal index")) << "no query, nothing happens";
    LoadSettings(occlusiontest::BakeRooms(), {0, 0, 0}, {door->GetInstanceID()});
    RenderFrame();
    for (int32_t index : {1, -1})
    {
        messages.clear();
        scene.SetPortalOpen(index, true);
        EXPECT_TRUE(Logged("Invalid portal index")) << index;
    }
    EXPECT_FALSE(scene.IsPortalOpen(0));
    // With one renderer reference more, the portal's user index falls before the portal list: nothing is mapped.
    door->SetPortalIndex(-1);
    LoadSettings(occlusiontest::BakeRooms(), {0, 0, 0, 0}, {door->GetInstanceID()});
    RenderFrame();
    EXPECT_EQ(door->GetPortalIndex(), -1);
}

TEST_F(OcclusionCullingTest, PlanesBeyondTheSixthReachTheKit)
{
    CullingInput input{};
    input.planeCount = 8;
    input.cullingPlanes[6] = Plane(1, 0, 0, 2);
    input.cullingPlanes[7] = Plane(0, 1, 0, 3);
    input.eyePosition = Vector3f(1, 2, 3);
    occlusion::CameraDescription camera{};
    SetupOcclusionCamera(input, camera);
    ASSERT_EQ(camera.extraPlaneCount, 2);
    EXPECT_EQ(camera.extraPlanes[3], 2.0f);
    EXPECT_EQ(camera.extraPlanes[5], 1.0f);
    EXPECT_EQ(camera.extraPlanes[7], 3.0f);
    EXPECT_EQ(camera.eye[2], 3.0f);
    input.planeCount = 6;
    SetupOcclusionCamera(input, camera);
    EXPECT_EQ(camera.extraPlaneCount, 0);
}

// Terrain instances and the terrain manager: per-camera renderer sets made, reused and dropped, change
// notifications, the submission a culling camera asks for, the active list and height queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Tests/Runtime/Terrain/TerrainRenderingTestSupport.h"

using namespace terraintest;

namespace
{
int16_t ManagerSlope(int x, int) { return static_cast<int16_t>(x * 200); }

class TerrainManagerTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        manager = GetTerrainManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
        data = NewTerrain();
        FillHeights(data->GetHeightmap(), 2, Vector3f(1, 10, 1), &ManagerSlope);
        camera = NewTerrainCamera(Vector3f(32, 30, -20), false);
        GetRenderManager().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        terrains.clear();
        camera->GetIntermediateRenderers().Clear();
        GetRenderManager().SetCurrentCamera(nullptr);
        TerrainTest::TearDown();
    }
    // Constructed, given the data and enabled, as the component's calls do.
    TerrainInstance* Enable(const char* name, TerrainData* terrainData)
    {
        Orvel::GameObject* gameObject = NewUser(name);
        terrains.push_back(std::make_unique<TerrainInstance>(gameObject));
        TerrainInstance* terrain = terrains.back().get();
        terrain->SetTerrainData(terrainData);
        terrain->OnEnable();
        manager->AddActiveTerrain(terrain);
        return terrain;
    }
    void Frame()
    {
        camera->GetIntermediateRenderers().Clear();
        time->Update();
        manager->SubmitTerrains(camera->GetCullingMask());
    }

    TerrainManager* manager = nullptr;
    TerrainData* data = nullptr;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<TerrainInstance>> terrains;
};
} // namespace

TEST_F(TerrainManagerTest, EachCameraGetsOneSetThatIsReusedAndDroppedAfterAHundredFramesUnused)
{
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetITerrainManager(), manager);
    TerrainInstance* terrain = Enable("Terrain", data);
    EXPECT_TRUE(data->HasUser(terrain->GetGameObject()));
    Frame();
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    const TerrainPatchRenderer* first = terrain->GetRendererSets()[0].patches.get();
    EXPECT_GT(camera->GetIntermediateRenderers().GetCount(), 0);
    Frame();
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->GetRendererSets()[0].patches.get(), first);
    // A second camera, a second set.
    Camera* other = NewTerrainCamera(Vector3f(0, 50, 0), false);
    GetRenderManager().SetCurrentCamera(other);
    manager->SubmitTerrains(other->GetCullingMask());
    other->GetIntermediateRenderers().Clear();
    EXPECT_EQ(terrain->GetRendererSets().size(), 2u);
    GetRenderManager().SetCurrentCamera(camera);
    for (int i = 0; i < 101; ++i)
        Frame();
    EXPECT_EQ(terrain->GetRendererSets().size(), 1u);
    // A camera made where a destroyed one lived gets its own set.
    EXPECT_EQ(terrain->GetRendererSets()[0].camera, camera->GetInstanceID());
}

TEST_F(TerrainManagerTest, AMovedTerrainIsFlushedAndRebuiltInTheSameSubmission)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    Frame();
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    terrain->GetGameObject()->GetTransform()->SetPosition(Vector3f(5, 0, 0));
    Frame();
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->m_CachedPosition.x, 5.0f);
    EXPECT_EQ(terrain->GetRendererSets()[0].patches->GetTopNode()->worldBounds.GetCenter().x, 5.0f + 32.0f);
}

TEST_F(TerrainManagerTest, ChangeNotificationsFlushOrWaitForTheNextSubmission)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    Frame();
    terrain->OnTerrainChanged(kTerrainFlushRenderers | kTerrainDetailPatchesChanged);
    EXPECT_TRUE(terrain->GetRendererSets().empty());
    EXPECT_EQ(terrain->GetPendingChanges(), 0);
    Frame();
    terrain->OnTerrainChanged(kTerrainRebuildAll);
    EXPECT_EQ(terrain->GetPendingChanges(), kTerrainRebuildAll);
    Frame();
    EXPECT_EQ(terrain->GetPendingChanges(), 0);
    // The density is clamped.
    terrain->SetDetailObjectDensity(2.0f);
    EXPECT_EQ(terrain->GetDetailObjectDensity(), 1.0f);
    terrain->SetDetailObjectDensity(-1.0f);
    EXPECT_EQ(terrain->GetDetailObjectDensity(), 0.0f);
}

TEST_F(TerrainManagerTest, RenderFlagsChooseWhatIsDrawnAndTheMaterials)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    terrain->m_BasemapDistance = 1.0f;
    terrain->m_EditorRenderFlags = kTerrainDrawHeightmap;
    Frame();
    for (const QuadTreeNode& node : terrain->GetRendererSets()[0].patches->GetNodes())
        if (node.state == QuadTreeNode::kDrawn)
            EXPECT_NE(node.flags & QuadTreeNode::kNear, 0);
    terrain->m_EditorRenderFlags = kTerrainDrawAll;
    Frame();
    int far = 0;
    for (const QuadTreeNode& node : terrain->GetRendererSets()[0].patches->GetNodes())
        far += node.state == QuadTreeNode::kDrawn && (node.flags & QuadTreeNode::kNear) == 0 ? 1 : 0;
    EXPECT_GT(far, 0);
    terrain->m_EditorRenderFlags = 0;
    camera->GetIntermediateRenderers().Clear();
    time->Update();
    manager->SubmitTerrains(camera->GetCullingMask());
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
}

TEST_F(TerrainManagerTest, HeightsAreAnsweredAboveTheBaseOrInTheWorld)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    terrain->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 100, 0));
    const float above = data->GetHeightmap().InterpolateHeight(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3f(32, 0, 32)), above);
    float height = -1.0f;
    EXPECT_TRUE(manager->GetWorldHeight(data, Vector3f(0, 100, 0), Vector3f(64, 0, 10), height));
    EXPECT_FLOAT_EQ(height, 100.0f + data->GetHeightmap().InterpolateHeight(1.0f, 10.0f / 64.0f));
    height = -1.0f;
    EXPECT_FALSE(manager->GetWorldHeight(data, Vector3f(0, 100, 0), Vector3f(64.01f, 0, 10), height));
    EXPECT_FALSE(manager->GetWorldHeight(data, Vector3f(0, 100, 0), Vector3f(10, 0, -0.01f), height));
    EXPECT_FALSE(manager->GetWorldHeight(terrain->GetGameObject(), Vector3f(0, 0, 0), Vector3f(1, 0, 1), height));
    EXPECT_EQ(height, -1.0f);
}

TEST_F(TerrainManagerTest, TheMostRecentlyEnabledIsActiveAndDisablingItLeavesNone)
{
    TerrainInstance* a = Enable("A", data);
    TerrainInstance* b = Enable("B", data);
    EXPECT_EQ(manager->GetActiveTerrain(), b);
    manager->AddActiveTerrain(a);
    EXPECT_EQ(manager->GetActiveTerrain(), a);
    EXPECT_EQ(manager->GetActiveTerrains().size(), 2u);
    manager->RemoveActiveTerrain(a);
    a->OnDisable();
    a->Flush();
    EXPECT_EQ(manager->GetActiveTerrain(), nullptr);
    EXPECT_FALSE(data->HasUser(a->GetGameObject()));
    ASSERT_EQ(manager->GetActiveTerrains().size(), 1u);
    EXPECT_EQ(manager->GetActiveTerrains()[0], b);
}

TEST_F(TerrainManagerTest, ADestroyedTerrainLeavesNoNeighbourOrListPointingAtIt)
{
    TerrainInstance* a = Enable("A", data);
    TerrainInstance* b = Enable("B", data);
    a->SetNeighbors(nullptr, nullptr, b, nullptr);
    b->SetNeighbors(a, nullptr, nullptr, nullptr);
    Frame();
    terrains.erase(terrains.begin() + 1);
    EXPECT_EQ(a->GetRightNeighbor(), nullptr);
    EXPECT_EQ(manager->GetActiveTerrain(), nullptr);
    ASSERT_EQ(manager->GetActiveTerrains().size(), 1u);
    Frame();
    EXPECT_EQ(a->GetRendererSets().size(), 1u);
}

TEST_F(TerrainManagerTest, ACameraThatCullsNoLayersNeverMakesASet)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    camera->SetCullingMask(0);
    CullingOutput output;
    Camera::Cull(camera, output);
    EXPECT_TRUE(terrain->GetRendererSets().empty());
    // A mask without the terrain's layer makes none either.
    manager->SubmitTerrains(1u << 5);
    EXPECT_TRUE(terrain->GetRendererSets().empty());
}

TEST_F(TerrainManagerTest, ChangingTheDataWhileEnabledLeavesTheJoinedUserSetAndRebuildsTheSet)
{
    TerrainInstance* terrain = Enable("Terrain", data);
    Frame();
    TerrainData* other = NewTerrain("Other");
    FillHeights(other->GetHeightmap(), 1, Vector3f(1, 10, 1), &ManagerSlope);
    terrain->SetTerrainData(other);
    Frame();
    ASSERT_EQ(terrain->GetRendererSets().size(), 1u);
    EXPECT_EQ(terrain->GetRendererSets()[0].patches->GetLevels(), 1);
    terrain->OnDisable();
    EXPECT_FALSE(data->HasUser(terrain->GetGameObject()));
}

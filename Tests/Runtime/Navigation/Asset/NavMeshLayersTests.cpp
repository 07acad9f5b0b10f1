// The navigation layers manager: its default table, the bounds of its cost lookup, and the costs an agent takes
// into its query filter when it joins the crowd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Navigation/Asset/NavSampleFloorScene.h"

namespace
{
class NavMeshLayersTest : public NavSampleFloorScene
{
protected:
    void SetUp() override
    {
        NavSampleFloorScene::SetUp();
        layers = static_cast<NavMeshLayers*>(
            Object::CreateObjectByClassID(NavMeshLayers::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        layers->Reset();
    }
    void TearDown() override
    {
        SetGlobalManager(kNavMeshLayers, nullptr);
        DeleteObjectImmediately(layers);
        NavSampleFloorScene::TearDown();
    }
    NavMeshLayers* layers = nullptr;
};
} // namespace

TEST_F(NavMeshLayersTest, ResetGivesTheBuiltInTableAndJumpCostsTwo)
{
    layers->SetLayer(5, "Water", 7);
    layers->Reset();
    EXPECT_EQ(layers->Layer(0).name, "Default");
    EXPECT_EQ(layers->Layer(1).name, "Not Walkable");
    EXPECT_EQ(layers->Layer(2).name, "Jump");
    EXPECT_EQ(layers->Layer(1).editType, 0);
    EXPECT_EQ(layers->Layer(2).editType, 2);
    // A user layer keeps its name, its cost goes back to 1 and both may be edited.
    EXPECT_EQ(layers->Layer(5).name, "Water");
    EXPECT_EQ(layers->Layer(5).editType, 3);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ(layers->GetLayerCost(i), i == 2 ? 2.0f : 1.0f) << i;
}

TEST_F(NavMeshLayersTest, CostsOutsideTheTableAreAnErrorAndZero)
{
    layers->SetLayer(31, "Last", 9);
    log.clear();
    EXPECT_FLOAT_EQ(layers->GetLayerCost(31), 9);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(layers->GetLayerCost(32), 0);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(0xFFFFFFFFu), 0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Index out of bounds");
}

TEST_F(NavMeshLayersTest, AnAgentTakesTheCostsWhenItJoinsAndKeepsThem)
{
    layers->SetLayer(0, "Default", 3);
    SetGlobalManager(kNavMeshLayers, layers);
    NavMeshAgent* agent = spawn("Agent", "NavMeshAgent", 4, 0, 8)->QueryComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->RemoveFromCrowd();
    agent->AddToCrowd();
    ASSERT_TRUE(agent->InCrowd());
    const dtQueryFilter& filter = manager->GetCrowd()->GetAgentFilter(agent->CrowdSlot());
    EXPECT_FLOAT_EQ(filter.areaCosts[0], 3);
    EXPECT_FLOAT_EQ(filter.areaCosts[2], 2);
    // A later change of the table does not reach the agent already in the crowd.
    layers->SetLayer(0, "Default", 5);
    EXPECT_FLOAT_EQ(manager->GetCrowd()->GetAgentFilter(agent->CrowdSlot()).areaCosts[0], 3);
}

TEST_F(NavMeshLayersTest, TheTableRoundTripsThroughItsStoredForm)
{
    layers->SetLayer(7, "Mud", 4.5f);
    std::vector<uint8_t> bytes;
    WriteObjectToMemory(*layers, bytes, 0);
    NavMeshLayers* copy = static_cast<NavMeshLayers*>(
        Object::CreateObjectByClassID(NavMeshLayers::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->Layer(7).name, "Mud");
    EXPECT_FLOAT_EQ(copy->GetLayerCost(7), 4.5f);
    EXPECT_FLOAT_EQ(copy->GetLayerCost(2), 2);
    EXPECT_EQ(copy->Layer(1).editType, 0);
    DeleteObjectImmediately(copy);
}

// NavMeshAgent components on the sample floor in the started engine, and the navigation manager that lists them
// and owns the crowd.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Navigation/Asset/NavSampleFloorScene.h"

namespace
{
constexpr float kPi = 3.14159265f;

class NavMeshAgentTest : public NavSampleFloorScene
{
protected:
    NavMeshAgent* agentAt(float x, float y, float z)
    {
        // Joined where it was created; placed again where it stands now.
        NavMeshAgent* agent = spawn("Agent", "NavMeshAgent", x, y, z)->QueryComponent<NavMeshAgent>();
        if (agent)
        {
            agent->RemoveFromCrowd();
            agent->AddToCrowd();
        }
        return agent;
    }
    int slotsTaken() const
    {
        const Crowd* crowd = manager->GetCrowd();
        int taken = 0;
        for (int slot = 0; slot < crowd->AgentCapacity(); ++slot)
            taken += crowd->GetAgent(slot).active ? 1 : 0;
        return taken;
    }
};
} // namespace

TEST_F(NavMeshAgentTest, ScalePriorityAndAvoidanceTypeShapeTheCrowdParameters)
{
    NavMeshAgent* agent = agentAt(4, 0, 8);
    ASSERT_NE(agent, nullptr);
    agent->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(2, 3, 4));
    AgentSteerParams params = agent->BuildAgentParams();
    EXPECT_FLOAT_EQ(params.radius, 0.5f * 4);
    EXPECT_FLOAT_EQ(params.height, 2.0f * 3);
    struct Case
    {
        int32_t given, stored, crowd;
    };
    for (const Case c : {Case{120, 99, 0}, Case{-5, 0, 99}, Case{50, 50, 49}})
    {
        agent->m_AvoidancePriority = c.given;
        agent->CheckConsistency();
        EXPECT_EQ(agent->m_AvoidancePriority, c.stored) << c.given;
        EXPECT_EQ(agent->BuildAgentParams().priority, c.crowd) << c.given;
    }
    agent->m_ObstacleAvoidanceType = 0;
    EXPECT_EQ(agent->BuildAgentParams().updateFlags & kCrowdObstacleAvoidance, 0);
}

TEST_F(NavMeshAgentTest, ValuesThatAreNotFiniteTakeTheClampsLowerBounds)
{
    NavMeshAgent* agent = agentAt(4, 0, 8);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    agent->m_Radius = agent->m_Height = agent->m_Acceleration = agent->m_AngularSpeed = nan;
    agent->m_StoppingDistance = -inf;
    agent->m_Speed = nan;
    agent->m_BaseOffset = inf;
    agent->CheckConsistency();
    EXPECT_EQ(agent->m_Radius, 0.00001f);
    EXPECT_EQ(agent->m_Height, 0.00001f);
    EXPECT_EQ(agent->m_Acceleration, 0.0f);
    EXPECT_EQ(agent->m_AngularSpeed, 0.0f);
    EXPECT_EQ(agent->m_StoppingDistance, 0.0f);
    EXPECT_EQ(agent->m_Speed, 0.0f);
    EXPECT_EQ(agent->m_BaseOffset, 0.0f);
}

TEST_F(NavMeshAgentTest, BothWarningsAndBothErrorsNameWhatIsMissing)
{
    NavMeshAgent* far = agentAt(100, 0, 100);
    EXPECT_FALSE(far->InCrowd());
    EXPECT_TRUE(logged("Failed to create agent because it is not close enough to the NavMesh"));
    EXPECT_FALSE(far->SetDestination(Vector3f(5, 0, 5)));
    EXPECT_TRUE(logged("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
    EXPECT_TRUE(std::isinf(far->GetRemainingDistance()));
    EXPECT_TRUE(
        logged("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh."));
    manager->CleanupCrowd();
    agentAt(4, 0, 8);
    EXPECT_TRUE(logged("Failed to create agent because there is no valid NavMesh"));
}

TEST_F(NavMeshAgentTest, HeadingTurnsTheShortWayAndHoldsBelowTheSpeedLimit)
{
    NavMeshAgent* agent = agentAt(4, 0, 8);
    ASSERT_TRUE(agent->InCrowd());
    Orvel::Transform* transform = agent->GetGameObjectPtr()->GetTransform();
    agent->m_AngularSpeed = 90; // a quarter turn a second
    transform->SetRotation(Quaternionf(0, std::sin(-kPi / 4), 0, std::cos(-kPi / 4))); // yaw -pi/2
    float* velocity = manager->GetCrowd()->GetAgent(agent->CrowdSlot()).velocity;
    velocity[0] = 0.02f;
    velocity[2] = 0.02f; // below the square root of 0.001
    agent->UpdateTransform(0.5f);
    const float start = agent->GetHeading();
    EXPECT_NEAR(std::remainder(start + kPi / 2, 2 * kPi), 0, 1e-5f) << "read from the transform and kept";
    velocity[0] = 0;
    velocity[2] = -1; // toward pi: 3pi/2 ahead one way, pi/2 back the other
    agent->UpdateTransform(0.5f);
    EXPECT_NEAR(agent->GetHeading(), start - kPi / 4, 1e-4f) << "an eighth of a turn the short way";
    EXPECT_NEAR(transform->GetRotation().y, std::sin((start - kPi / 4) / 2), 1e-4f);
}

TEST_F(NavMeshAgentTest, AnIdleAgentMovedFromOutsideSlidesThereAtOnce)
{
    NavMeshAgent* agent = agentAt(4, 0, 8);
    ASSERT_TRUE(agent->InCrowd());
    agent->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(5, 0, 8.5f));
    const float* at = manager->GetCrowd()->GetAgent(agent->CrowdSlot()).position;
    EXPECT_NEAR(at[0], 5, 1e-4f);
    EXPECT_NEAR(at[2], 8.5f, 1e-4f);
}

TEST_F(NavMeshAgentTest, AgentsWalkToTheirDestinationAndAPausedFrameMovesNobody)
{
    NavMeshAgent* agent = agentAt(NavSampleFloor::kWestEnd[0], 0, NavSampleFloor::kWestEnd[2]);
    ASSERT_TRUE(agent->SetDestination(Vector3f(6, 0, 8)));
    Orvel::Transform* transform = agent->GetGameObjectPtr()->GetTransform();
    const Vector3f start = transform->GetPosition();
    manager->UpdateWith(0);
    EXPECT_EQ(transform->GetPosition().x, start.x);
    for (int frame = 0; frame < 300; ++frame)
        manager->UpdateWith(0.02f);
    EXPECT_NEAR(transform->GetPosition().x, 6, 1e-3f);
    EXPECT_NEAR(transform->GetPosition().z, 8, 1e-3f);
    EXPECT_NEAR(agent->GetRemainingDistance(), 0, 1e-3f);
}

TEST_F(NavMeshAgentTest, TheCrowdFollowsTheMeshWhileTheAgentsStayListed)
{
    NavMeshAgent* first = agentAt(4, 0, 8);
    NavMeshAgent* second = agentAt(5, 0, 8);
    NavMeshAgent* third = agentAt(6, 0, 8);
    ASSERT_EQ(manager->Agents().size(), 3u);
    manager->LoadData(nullptr, nullptr);
    EXPECT_EQ(manager->GetCrowd(), nullptr);
    EXPECT_FALSE(first->InCrowd());
    EXPECT_EQ(manager->Agents().size(), 3u);
    manager->LoadData(asset->runtimeMesh(), asset->heightQuery());
    EXPECT_TRUE(first->InCrowd());
    EXPECT_TRUE(third->InCrowd());

    // Releasing some other mesh leaves the crowd.
    dtNavMesh* other = createNavMesh();
    manager->OnNavMeshDestroyed(other);
    destroyNavMesh(other);
    EXPECT_NE(manager->GetCrowd(), nullptr);

    // The last agent moves into the place of the one that leaves.
    first->GetGameObjectPtr()->Deactivate(0);
    EXPECT_EQ(first->ManagerIndex(), -1);
    EXPECT_EQ(third->ManagerIndex(), 0);
    EXPECT_EQ(second->ManagerIndex(), 1);
    EXPECT_EQ(manager->Agents()[0], third);
}

// A disabled agent is not the crowd's: a warp or a direct placement leaves it out (nothing would take it out
// again when it is destroyed), and enabling it places it where it was warped.
TEST_F(NavMeshAgentTest, ADisabledAgentWarpedStaysOutOfTheCrowdUntilItIsEnabled)
{
    NavMeshAgent* agent = agentAt(4, 0, 8);
    ASSERT_TRUE(agent->InCrowd());
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_FALSE(agent->Warp(Vector3f(6, 0, 8)));
    agent->AddToCrowd();
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_EQ(slotsTaken(), 0);
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->InCrowd());
    EXPECT_EQ(slotsTaken(), 1);
    EXPECT_NEAR(manager->GetCrowd()->GetAgent(agent->CrowdSlot()).position[0], 6, 1e-4f);
}

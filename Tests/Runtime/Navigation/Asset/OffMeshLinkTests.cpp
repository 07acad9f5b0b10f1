// OffMeshLink components on the sample floor as the scene's mesh: when they get a runtime link, how it follows
// their ends, their cost and activation, and the agents that cross a link while carving rebuilds its tile.
#include <gtest/gtest.h>

#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Tests/Runtime/Navigation/Asset/NavSampleFloorScene.h"

namespace
{
class OffMeshLinkTest : public NavSampleFloorScene
{
protected:
    void SetUp() override
    {
        NavSampleFloorScene::SetUp();
        makeSceneMesh();
    }
    // A link between two end objects; it is built by the next manager update.
    OffMeshLink* linkBetween(const Vector3f& a, const Vector3f& b, uint32_t layer = 0, bool activated = true)
    {
        Orvel::GameObject* start = spawn("Start", nullptr, a.x, a.y, a.z);
        Orvel::GameObject* end = spawn("End", nullptr, b.x, b.y, b.z);
        OffMeshLink* link = spawn("Link", "OffMeshLink", a.x, a.y, a.z)->QueryComponent<OffMeshLink>();
        link->m_Start = start->GetTransform();
        link->m_End = end->GetTransform();
        link->m_NavMeshLayer = layer;
        link->m_Activated = activated;
        link->MarkForRebuild();
        return link;
    }
    Orvel::Transform* endOf(const OffMeshLink* link) const { return link->m_End.Get(); }
    const dtDynamicLink* record(const OffMeshLink* link) const
    {
        return asset->runtimeMesh()->dynamicLinkOf(link->RuntimeLink());
    }
    void frame() { manager->UpdateWith(0.02f); }
};
} // namespace

TEST_F(OffMeshLinkTest, OnlyWalkableLayersWithBothEndsOnTheMeshGetARuntimeLink)
{
    struct Case
    {
        uint32_t layer;
        bool activated;
        Vector3f end;
        bool linked;
    };
    const Case cases[] = {
        {0, true, Vector3f(5, 0, 6), true},
        {2, true, Vector3f(5, 0, 6), true},
        {1, true, Vector3f(5, 0, 6), false},      // "Not Walkable"
        {0, false, Vector3f(5, 0, 6), false},     // switched off
        {0, true, Vector3f(5, 0, 60), false},     // an end far off the mesh
        {0x140, true, Vector3f(5, 0, 6), false},  // low byte 64: no bit of a 32-layer mask
    };
    for (const Case& c : cases)
    {
        OffMeshLink* link = linkBetween(Vector3f(2, 0, 6), c.end, c.layer, c.activated);
        frame();
        EXPECT_EQ(link->RuntimeLink() != 0, c.linked) << c.layer << " " << c.activated << " " << c.end.z;
        EXPECT_FALSE(link->RebuildPending());
        if (c.linked)
            EXPECT_EQ(record(link)->area, uint8_t(c.layer));
    }
}

TEST_F(OffMeshLinkTest, AutoUpdateRebuildsOnlyOnceAnEndMovedByTheRadius)
{
    OffMeshLink* link = linkBetween(Vector3f(2, 0, 6), Vector3f(5, 0, 6));
    link->m_AutoUpdatePositions = true;
    frame();
    ASSERT_NE(link->RuntimeLink(), 0u);
    const float radius = record(link)->radius;
    endOf(link)->SetPosition(Vector3f(5 + radius * 0.5f, 0, 6));
    EXPECT_FALSE(link->EndsMoved());
    frame();
    EXPECT_FLOAT_EQ(record(link)->pointB[0], 5);
    endOf(link)->SetPosition(Vector3f(5 + radius, 0, 6));
    EXPECT_TRUE(link->EndsMoved());
    frame();
    ASSERT_NE(record(link), nullptr);
    EXPECT_FLOAT_EQ(record(link)->pointB[0], 5 + radius);
    // Without auto update the same move keeps the old link.
    link->m_AutoUpdatePositions = false;
    endOf(link)->SetPosition(Vector3f(5 + 3 * radius, 0, 6));
    frame();
    EXPECT_FLOAT_EQ(record(link)->pointB[0], 5 + radius);
}

TEST_F(OffMeshLinkTest, CostOverrideNegativeMeansTheLayerCost)
{
    const float cases[][2] = {{-1, -1}, {0, 0}, {-3, -1}, {2.5f, 2.5f}};
    for (const auto& c : cases)
    {
        OffMeshLink* link = linkBetween(Vector3f(2, 0, 6), Vector3f(5, 0, 6));
        link->m_CostOverride = c[0];
        frame();
        ASSERT_NE(link->RuntimeLink(), 0u);
        EXPECT_FLOAT_EQ(record(link)->costOverride, c[1]) << c[0];
    }
}

TEST_F(OffMeshLinkTest, LeavingTheManagersRemovesTheRuntimeLinkAndTheListEntry)
{
    OffMeshLink* first = linkBetween(Vector3f(2, 0, 6), Vector3f(5, 0, 6));
    OffMeshLink* second = linkBetween(Vector3f(2, 0, 9), Vector3f(5, 0, 9));
    frame();
    ASSERT_EQ(manager->Links().size(), 2u);
    const uint32_t ref = first->RuntimeLink();
    first->LeaveManagers();
    EXPECT_EQ(first->RuntimeLink(), 0u);
    EXPECT_EQ(first->ManagerIndex(), -1);
    EXPECT_EQ(asset->runtimeMesh()->dynamicLinkOf(ref), nullptr);
    ASSERT_EQ(manager->Links().size(), 1u);
    EXPECT_EQ(manager->Links()[0], second);
    EXPECT_EQ(second->ManagerIndex(), 0);
}

TEST_F(OffMeshLinkTest, ACarveOnTheTileRebuildsTheLinkAndAnAgentOnItKeepsIt)
{
    OffMeshLink* link = linkBetween(Vector3f(2, 0, 4.5f), Vector3f(5, 0, 4.5f));
    frame();
    ASSERT_NE(link->RuntimeLink(), 0u);
    NavMeshAgent* agent = spawn("Agent", "NavMeshAgent", 2, 0, 4.5f)->QueryComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->RemoveFromCrowd();
    agent->AddToCrowd();
    ASSERT_TRUE(agent->InCrowd());
    manager->GetCrowd()->SetLinkTraversalRef(agent->CrowdSlot(), link->RuntimeLink());
    const uint32_t before = link->RuntimeLink();
    // A carving obstacle elsewhere on the same tile changes its salt: every runtime link is made again.
    NavMeshObstacle* gate = spawn("Gate", "NavMeshObstacle", 10, 0, 4)->QueryComponent<NavMeshObstacle>();
    gate->m_Carve = true;
    gate->UpdateCarveRegistration();
    manager->RememberAgentsOnLinks();
    ASSERT_TRUE(manager->ApplyCarving());
    EXPECT_EQ(link->RuntimeLink(), 0u);
    EXPECT_TRUE(link->RebuildPending());
    manager->UpdateOffMeshLinks();
    manager->RestoreAgentsOnLinks();
    ASSERT_NE(link->RuntimeLink(), 0u);
    EXPECT_NE(link->RuntimeLink(), before);
    EXPECT_EQ(manager->GetCrowd()->GetLinkTraversal(agent->CrowdSlot()).linkRef, link->RuntimeLink());
}

TEST_F(OffMeshLinkTest, ABakedLinkAdoptsItsConnectionWithItsCostAndActivation)
{
    const dtNavMesh* mesh = asset->runtimeMesh();
    int rampSlot = -1;
    for (int slot = 0; slot < mesh->slotCount(); ++slot)
        if (const dtMeshHeader* h = mesh->tileAtSlot(slot)->header; h && h->offMeshConCount > 0)
            rampSlot = slot;
    ASSERT_GE(rampSlot, 0);
    const dtPolygonRef ramp = mesh->offMeshPolyRef(rampSlot, 0);
    OffMeshLink* link = spawn("Baked", "OffMeshLink", 17.2f, 0, 9.5f)->QueryComponent<OffMeshLink>();
    link->m_DtPolyRef = ramp;
    link->m_CostOverride = -3;
    link->m_Activated = false;
    link->FinishLoad(0);
    // Not kept up per frame, no runtime link; the connection names the component and is switched off.
    EXPECT_EQ(link->ManagerIndex(), -1);
    EXPECT_EQ(link->RuntimeLink(), 0u);
    uint32_t userId = 0;
    ASSERT_FALSE(dtStatusFailed(mesh->getOffMeshUserId(ramp, &userId)));
    EXPECT_EQ(userId, uint32_t(link->GetInstanceID()));
    const dtOffMeshConnection* record = nullptr;
    const dtPoly* poly = nullptr;
    ASSERT_FALSE(dtStatusFailed(mesh->offMeshRecordOf(ramp, &record, &poly)));
    EXPECT_FLOAT_EQ(record->costOverride, -1);
    EXPECT_EQ(poly->flags, 0u);
    // Switched on again and given a cost, it is usable at that cost.
    link->m_Activated = true;
    link->m_CostOverride = 0;
    link->FinishLoad(0);
    EXPECT_FLOAT_EQ(record->costOverride, 0);
    EXPECT_NE(poly->flags, 0u);
    // A reference that names no baked connection adopts nothing.
    link->m_DtPolyRef = ramp + 1000;
    link->m_CostOverride = 4;
    link->FinishLoad(0);
    EXPECT_FLOAT_EQ(record->costOverride, 0);
}

TEST_F(OffMeshLinkTest, ALayerBeyondTheMaskIsReportedOnceAndNeverLinked)
{
    OffMeshLink* link = linkBetween(Vector3f(2, 0, 6), Vector3f(5, 0, 6), 40);
    link->m_AutoUpdatePositions = true; // retried every frame
    log.clear();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(link->RuntimeLink(), 0u);
    int reports = 0;
    for (const std::string& line : log)
        reports += line.find("layer out of range") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

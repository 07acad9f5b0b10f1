#include <gtest/gtest.h>

#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

TEST(NavMeshDynamicLinks, LinkVersionSkipsZeroWhenItWraps)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->linkVersion(), 1u);
    dtNavMeshTestAccess::setLinkVersion(*mesh, 0xFFFFFFFFu);
    const dtPolygonRef baked = mesh->offMeshPolyRef(3, 0);
    EXPECT_EQ(mesh->setOffMeshActive(baked, false), 0x40000000u);
    EXPECT_EQ(mesh->linkVersion(), 1u);
    EXPECT_EQ(mesh->tileAtSlot(3)->polys[mesh->polyIndexOfRef(baked)].flags, 0u);
    EXPECT_EQ(mesh->setOffMeshActive(mesh->tileBaseRef(mesh->tileAtSlot(3)), true), 0x80000000u);
}

TEST(NavMeshDynamicLinks, SideFollowsWhereTheEndLies)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    const float a[3] = {2, 0, 2}, inside[3] = {5, 0, 1}, beyond[3] = {13, 0, 7}, far[3] = {5, 3, 1};
    const dtPolygonRef same = mesh->addDynamicOffMeshLink(a, inside, 7, true, 0);
    ASSERT_NE(same, 0u);
    EXPECT_EQ(mesh->dynamicLinkOf(same)->side, 0xFF);
    const dtPolygonRef diagonal = mesh->addDynamicOffMeshLink(a, beyond, 8, false, 0);
    ASSERT_NE(diagonal, 0u);
    EXPECT_EQ(mesh->dynamicLinkOf(diagonal)->side, 1);
    EXPECT_EQ(mesh->addDynamicOffMeshLink(a, far, 9, true, 0), 0u);
    uint32_t user = 0;
    EXPECT_EQ(mesh->getOffMeshUserId(same, &user), 0x40000000u);
    EXPECT_EQ(user, 7u);
    // The same-tile back link is internal: removing the tile on side 3 keeps it.
    const dtTileLinkStore& store = mesh->linkStoreAt(0);
    int backLinks = 0;
    for (int p = 0; p < store.polyCount; ++p)
        for (int32_t j = store.firstLink[p]; j != -1; j = int32_t(store.links[j].next))
            backLinks += store.links[j].edge == 1 ? 1 : 0;
    EXPECT_EQ(backLinks, 1);
}

TEST(NavMeshDynamicLinks, FifthLinkGrowsThePoolAndRemovalChecksTheReference)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    const float a[3] = {2, 0, 2}, b[3] = {3, 0, 1};
    std::vector<dtPolygonRef> refs;
    for (int i = 0; i < 5; ++i)
        refs.push_back(mesh->addDynamicOffMeshLink(a, b, uint32_t(i), true, 0));
    const dtMeshTile* tile = mesh->tileAtSlot(0);
    EXPECT_EQ(mesh->polyIndexOfRef(refs[0]), uint32_t(tile->header->polyCount));
    EXPECT_EQ(mesh->linkStoreAt(0).dynamicCapacity, 8);
    const uint32_t version = mesh->linkVersion();
    EXPECT_NE(mesh->removeDynamicOffMeshLink(refs[0]), nullptr);
    EXPECT_EQ(mesh->linkVersion(), version + 1);
    // A second removal of the same record, or a reference beyond the pool, names nothing.
    EXPECT_EQ(mesh->removeDynamicOffMeshLink(refs[0]), nullptr);
    EXPECT_EQ(mesh->removeDynamicOffMeshLink(refs[0] + 40), nullptr);
    EXPECT_EQ(mesh->dynamicLinkOf(refs[0]), nullptr);
    EXPECT_EQ(mesh->setOffMeshCostOverride(refs[1], -5), 0x40000000u);
    EXPECT_EQ(mesh->dynamicLinkOf(refs[1])->costOverride, -1.0f);
    EXPECT_EQ(mesh->setOffMeshCostOverride(refs[1], 4), 0x40000000u);
    EXPECT_EQ(mesh->dynamicLinkOf(refs[1])->costOverride, 4.0f);
    mesh->clearDynamicOffMeshLinks();
    EXPECT_EQ(mesh->dynamicLinkOf(refs[1]), nullptr);
}

TEST(NavMeshDynamicLinks, OneWayLinkCarriesPathsOnlyFromItsStart)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    // Across the pillar's hole: west polygon to east polygon of the south-west tile.
    const float a[3] = {6.8f, 0, 2.5f}, b[3] = {9.2f, 0, 2.5f};
    const dtPolygonRef link = mesh->addDynamicOffMeshLink(a, b, 1, false, 0);
    ASSERT_NE(link, 0u);
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 256));
    const dtQueryFilter filter = navAllFilter();
    const dtPolygonRef west = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 0;
    const dtPolygonRef east = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 2;
    const float s[3] = {6, 0, 2.5f}, e[3] = {10, 0, 2.5f};
    ASSERT_EQ(query->beginPathSearch(west, east, s, e, &filter), 0x20000000u);
    query->continuePathSearch(1000, nullptr);
    dtPolygonRef path[16];
    int n = 0;
    ASSERT_EQ(query->endPathSearch(path, &n, 16), 0x40000000u);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(path[1], link);
    ASSERT_EQ(query->beginPathSearch(east, west, e, s, &filter), 0x20000000u);
    query->continuePathSearch(1000, nullptr);
    ASSERT_EQ(query->endPathSearch(path, &n, 16), 0x40000000u);
    EXPECT_EQ(n, 3); // round the hole, not through the link
    EXPECT_NE(path[1], link);
}

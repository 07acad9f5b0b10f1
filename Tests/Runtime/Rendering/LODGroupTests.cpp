// Levels of detail: the registry's selection for perspective and orthographic cameras (switch distances, the
// maximum level, the fade band, culling beyond the last level), and LOD groups in the scene deciding which of
// their renderers a camera's cull keeps as they move, change scale, switch off and leave.
#include <cmath>

#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupRegistry.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"

using namespace renderingtest;

namespace
{
class LODGroupTest : public CullingTest
{
protected:
    void TearDown() override
    {
        if (LODGroupRegistry* registry = GetLODGroupRegistryPtr())
        {
            registry->SetLODBias(1.0f);
            registry->SetMaximumLODLevel(0);
        }
        CullingTest::TearDown();
    }
    // A group at the position with one level per height; levels[i] lists the renderers drawing level i.
    LODGroup* Group(const char* name, const Vector3f& position, std::vector<float> heights,
                    std::vector<std::vector<TestRenderer*>> levels, float transition = 0.0f)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->GetTransform()->SetPosition(position);
        auto* group = static_cast<LODGroup*>(Add(*gameObject, LODGroup::kClassID));
        for (size_t i = 0; i < heights.size(); ++i)
        {
            LOD level;
            level.screenRelativeHeight = heights[i];
            if (i < levels.size())
                for (TestRenderer* renderer : levels[i])
                    level.renderers.push_back(LODRenderer{PPtr<Renderer>(renderer)});
            group->m_LODs.push_back(level);
        }
        group->m_ScreenRelativeTransitionHeight = transition;
        // Attached to an active object it registered at once, without levels: again, with them.
        EXPECT_NE(group->GetGroupIndex(), -1);
        group->Refresh();
        return group;
    }
    std::vector<BaseRenderer*> Visible(Camera* camera)
    {
        CullingOutput output;
        Camera::Cull(camera, output);
        std::vector<BaseRenderer*> seen;
        for (const VisibleRenderer& visible : output.visibleRenderers)
            seen.push_back(visible.renderer);
        return seen;
    }
    static bool Has(const std::vector<BaseRenderer*>& seen, BaseRenderer* renderer)
    {
        return std::find(seen.begin(), seen.end(), renderer) != seen.end();
    }
};

// 2 tan 30 degrees: a 60-degree camera's view height at distance 1.
const float kViewAt1 = 2.0f * std::tan(3.14159265f / 6.0f);
} // namespace

TEST_F(LODGroupTest, TheSelectionFollowsTheSwitchDistancesTheMaximumLevelAndTheFadeBand)
{
    LODGroupRegistry& registry = GetLODGroupRegistry();
    // Size 1 at heights 0.5, 0.25, 0.1: switch distances 2, 4 and 10 in view heights.
    LODGroup* group = Group("Tower", Vector3f(0, 0, 0), {0.5f, 0.25f, 0.1f}, {});
    const int32_t index = group->GetGroupIndex();
    ASSERT_GE(index, 1);
    struct Case
    {
        float viewHeights; // the camera's distance in view heights
        int32_t maximumLevel;
        uint8_t level;
    };
    const Case cases[] = {
        {1.0f, 0, 0b001}, {3.0f, 0, 0b010}, {9.0f, 0, 0b100}, {11.0f, 0, 0}, {1.0f, 2, 0b100}, {11.0f, 2, 0},
    };
    for (const Case& c : cases)
    {
        registry.SetMaximumLODLevel(c.maximumLevel);
        std::vector<uint8_t> levels(size_t(registry.RecordCount()));
        std::vector<float> fades(levels.size());
        const LODSelectionCamera camera{60.0f, 5.0f, 1.0f, false, Vector3f(0, 0, -c.viewHeights / kViewAt1)};
        registry.SelectLODs(camera, levels.data(), fades.data());
        EXPECT_EQ(levels[0], 0);
        EXPECT_EQ(int(levels[size_t(index)]), int(c.level)) << c.viewHeights << " max " << c.maximumLevel;
        EXPECT_FLOAT_EQ(fades[size_t(index)], c.level != 0 ? 1.0f : 0.0f) << c.viewHeights;
    }
    registry.SetMaximumLODLevel(0);

    // A transition height of 0.1 gives a fade band of 1/(0.5-0.1) - 1/0.5 = 0.5 before the first switch: both
    // levels draw there and the fade runs from 1 down to 0 at the switch.
    group->m_ScreenRelativeTransitionHeight = 0.1f;
    group->Refresh();
    std::vector<uint8_t> levels(size_t(registry.RecordCount()));
    std::vector<float> fades(levels.size());
    registry.SelectLODs({60.0f, 5.0f, 1.0f, false, Vector3f(0, 0, -1.75f / kViewAt1)}, levels.data(), fades.data());
    EXPECT_EQ(int(levels[size_t(group->GetGroupIndex())]), 0b011);
    EXPECT_NEAR(fades[size_t(group->GetGroupIndex())], 0.5f, 1e-4f);

    // Orthographic: no distance term, the view height alone (3 units: level 1; 12: past the last switch).
    registry.SelectLODs({60.0f, 1.5f, 1.0f, true, Vector3f(0, 0, -100)}, levels.data(), fades.data());
    EXPECT_EQ(int(levels[size_t(group->GetGroupIndex())]), 0b010);
    registry.SelectLODs({60.0f, 6.0f, 1.0f, true, Vector3f(0, 0, -100)}, levels.data(), fades.data());
    EXPECT_EQ(int(levels[size_t(group->GetGroupIndex())]), 0);

    // A last level of height 0 never culls by distance.
    LODGroup* endless = Group("Endless", Vector3f(0, 0, 0), {0.5f, 0.0f}, {});
    levels.resize(size_t(registry.RecordCount()));
    fades.resize(levels.size());
    registry.SelectLODs({60.0f, 5.0f, 1.0f, false, Vector3f(0, 0, -1e6f)}, levels.data(), fades.data());
    EXPECT_EQ(int(levels[size_t(endless->GetGroupIndex())]), 0b10);
}

TEST_F(LODGroupTest, TheCullKeepsTheRenderersOfTheChosenLevelAsTheGroupMovesAndScales)
{
    Camera* camera = NewCamera(0);
    TestRenderer* near = Place("Near", Vector3f(0, 0, 5));
    TestRenderer* far = Place("Far", Vector3f(0, 0, 5));
    TestRenderer* both = Place("Both", Vector3f(0, 0, 5));
    TestRenderer* plain = Place("Plain", Vector3f(0, 0, 5));
    // Size 1, heights 0.5 and 0.1: level 0 within 2 view heights, level 1 within 10. "Both" draws at either.
    LODGroup* group = Group("Tower", Vector3f(0, 0, 5), {0.5f, 0.1f}, {{near, both}, {far, both}});
    const auto at = [&](float viewHeights) {
        group->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, viewHeights / kViewAt1));
        return Visible(camera);
    };
    std::vector<BaseRenderer*> seen = at(1.0f);
    EXPECT_TRUE(Has(seen, near));
    EXPECT_FALSE(Has(seen, far));
    EXPECT_TRUE(Has(seen, both));
    EXPECT_TRUE(Has(seen, plain));
    seen = at(5.0f);
    EXPECT_FALSE(Has(seen, near));
    EXPECT_TRUE(Has(seen, far));
    EXPECT_TRUE(Has(seen, both));
    seen = at(12.0f);
    EXPECT_FALSE(Has(seen, far));
    EXPECT_FALSE(Has(seen, both));
    EXPECT_TRUE(Has(seen, plain));
    // Twice the scale doubles the switch distances: at 12 view heights level 1 draws again.
    group->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(1, 2, 1));
    EXPECT_TRUE(Has(Visible(camera), far));

    // Switched off, the group keeps no record and culls all its renderers; switched on, it draws again.
    group->m_Enabled = false;
    group->Refresh();
    EXPECT_EQ(group->GetGroupIndex(), 0);
    seen = Visible(camera);
    EXPECT_FALSE(Has(seen, far));
    EXPECT_FALSE(Has(seen, both));
    group->m_Enabled = true;
    group->Refresh();
    EXPECT_TRUE(Has(Visible(camera), far));

    // Unregistered, its renderers are plain renderers again.
    group->Unregister();
    seen = Visible(camera);
    EXPECT_TRUE(Has(seen, near));
    EXPECT_TRUE(Has(seen, far));
}

TEST_F(LODGroupTest, RemovingAGroupMovesTheLastRecordAndASharedRendererStaysWithItsFirstGroup)
{
    Camera* camera = NewCamera(0);
    TestRenderer* first = Place("First", Vector3f(0, 0, 5));
    TestRenderer* second = Place("Second", Vector3f(0, 0, 5));
    // Size 1 at height 0.1: drawn within 10 view heights, 8.7 units.
    LODGroup* a = Group("A", Vector3f(0, 0, 5), {0.1f}, {{first}});
    LODGroup* b = Group("B", Vector3f(0, 0, 5), {0.1f}, {{second, first}});
    EXPECT_TRUE(Logged("Renderer 'First' is registered with more than one LODGroup ('B' and 'A')."));
    EXPECT_EQ(first->GetLODGroup(), a);
    const int32_t records = GetLODGroupRegistry().RecordCount();
    const int32_t slotOfA = a->GetGroupIndex();
    ASSERT_LT(slotOfA, b->GetGroupIndex());
    // Removing A moves B (the last record) into A's slot and rewrites its renderer's entry.
    a->Unregister();
    EXPECT_EQ(a->GetGroupIndex(), -1);
    EXPECT_EQ(b->GetGroupIndex(), slotOfA);
    EXPECT_EQ(GetLODGroupRegistry().RecordCount(), records - 1);
    std::vector<BaseRenderer*> seen = Visible(camera);
    EXPECT_TRUE(Has(seen, second));
    EXPECT_TRUE(Has(seen, first)); // no group now
    // Removing the group of the last record only shortens the array.
    b->Unregister();
    EXPECT_EQ(GetLODGroupRegistry().RecordCount(), records - 2);
    // A destroyed renderer leaves its group's list.
    LODGroup* c = Group("C", Vector3f(0, 0, 5), {0.1f}, {{second}});
    ASSERT_EQ(c->GetRegisteredRenderers().size(), 1u);
    DestroyObjectFully(second->GetGameObjectPtr(), false);
    EXPECT_TRUE(c->GetRegisteredRenderers().empty());
}

TEST_F(LODGroupTest, SmartResetGivesThreeLevelsAndTheConsistencyCheckKeepsEight)
{
    Orvel::GameObject* gameObject = NewObject("Group");
    auto* group = static_cast<LODGroup*>(Add(*gameObject, LODGroup::kClassID));
    group->SmartReset();
    ASSERT_EQ(group->m_LODs.size(), 3u);
    EXPECT_FLOAT_EQ(group->m_LODs[0].screenRelativeHeight, 0.6f);
    EXPECT_FLOAT_EQ(group->m_LODs[2].screenRelativeHeight, 0.1f);
    group->m_LODs.resize(11);
    group->CheckConsistency();
    EXPECT_EQ(group->m_LODs.size(), 8u);
}

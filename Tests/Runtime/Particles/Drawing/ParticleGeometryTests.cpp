// One renderer's geometry written for a batch on the recording device: normals, the size limit of orthographic
// and perspective cameras, colours, the sort of the system's own particles, and the systems below it.
#include <pthread.h>

#include <cmath>

#include "Tests/Runtime/Particles/Drawing/ParticleDrawingTestSupport.h"

using namespace particledrawingtest;

namespace
{
class ParticleGeometryTests : public ParticleDrawingTest
{
protected:
    static float Side(const std::vector<ParticleQuadVertex>& v, size_t particle)
    {
        return Magnitude(v[particle * 4].position - v[particle * 4 + 1].position);
    }
    static void ExpectNear(const Vector3f& a, const Vector3f& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};
} // namespace

TEST_F(ParticleGeometryTests, TheNormalDirectionBlendsFlatAndCornerNormals)
{
    ParticleSystem* system = NewSystem("Normals");
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, -5), 1.0f}});
    std::vector<ParticleQuadVertex> v = WriteQuads(system);
    for (const ParticleQuadVertex& corner : v)
        ExpectNear(corner.normal, Vector3f(0, 0, 1));
    RendererOf(system)->SetNormalDirection(0.0f);
    v = WriteQuads(system);
    ExpectNear(v[0].normal, Vector3f(-0.70710677f, 0.70710677f, 0));
    ExpectNear(v[2].normal, Vector3f(0.70710677f, -0.70710677f, 0));
}

TEST_F(ParticleGeometryTests, TheSizeLimitFollowsTheViewWidth)
{
    ParticleSystem* system = NewSystem("Limited");
    RendererOf(system)->SetMaxParticleSize(0.25f);
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, -5), 1000.0f}, PlacedParticle{Vector3f(0, 0, -10), 1000.0f}});
    m_Camera->SetOrthographic(true);
    const float orthoLimit = m_Camera->CalculateFarPlaneWorldSpaceLength() * 0.25f;
    std::vector<ParticleQuadVertex> v = WriteQuads(system);
    EXPECT_NEAR(Side(v, 0), orthoLimit, 1e-3f);
    EXPECT_NEAR(Side(v, 1), orthoLimit, 1e-3f);
    m_Camera->SetOrthographic(false);
    v = WriteQuads(system);
    EXPECT_GT(Side(v, 0), 0.0f);
    EXPECT_NEAR(Side(v, 1), 2.0f * Side(v, 0), 1e-3f);
    const float width = m_Camera->CalculateFarPlaneWorldSpaceLength();
    EXPECT_NEAR(Side(v, 1), width * 0.25f * 10.0f / m_Camera->GetFar(), 1e-3f);
}

TEST_F(ParticleGeometryTests, TheStartColourReachesEveryCorner)
{
    ParticleSystem* system = NewSystem("Coloured");
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, -5), 1.0f, 0xFF2080C0u}});
    for (const ParticleQuadVertex& corner : WriteQuads(system))
        EXPECT_EQ(corner.color, 0xFF2080C0u);
}

TEST_F(ParticleGeometryTests, SortingByDepthReordersTheSystemsOwnParticles)
{
    ParticleSystem* system = NewSystem("Sorted");
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, -2), 1.0f, 1u}, PlacedParticle{Vector3f(0, 0, -8), 1.0f, 2u},
                            PlacedParticle{Vector3f(0, 0, -5), 1.0f, 3u}});
    std::vector<ParticleQuadVertex> v = WriteQuads(system);
    EXPECT_EQ(v[0].color, 1u); // no sort: as stored
    RendererOf(system)->SetSortMode(kSortByDepth);
    v = WriteQuads(system);
    EXPECT_EQ(v[0].color, 2u);
    EXPECT_EQ(v[4].color, 3u);
    EXPECT_EQ(v[8].color, 1u);
    EXPECT_FLOAT_EQ(system->GetParticles().position[0].z, -8.0f);
}

TEST_F(ParticleGeometryTests, ARendererlessChildIsDrawnByItsParentAndWidensItsBounds)
{
    ParticleSystem* parent = NewSystem("Parent");
    ParticleSystem* child = NewSystem("Child", false, false, parent->GetGameObjectPtr()->GetTransform());
    ParticleSystem* owner = NewSystem("Owner", true, false, parent->GetGameObjectPtr()->GetTransform());
    ParticleSystem* ownersChild = NewSystem("OwnersChild", false, false, owner->GetGameObjectPtr()->GetTransform());
    FillParticles(*parent, {PlacedParticle{Vector3f(0, 0, -5), 1.0f, 1u}});
    FillParticles(*child, {PlacedParticle{Vector3f(4, 0, -5), 1.0f, 2u}, PlacedParticle{Vector3f(0, 0, -6), 1.0f, 2u}});
    FillParticles(*owner, {PlacedParticle{Vector3f(0, 9, -5)}});
    FillParticles(*ownersChild, {PlacedParticle{Vector3f(0, -9, -5)}});
    EXPECT_EQ(CountRenderedParticles(*parent), 3u);
    EXPECT_EQ(CountRenderedParticles(*owner), 2u);
    const std::vector<ParticleQuadVertex> v = WriteQuads(parent);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, 1u);
    EXPECT_EQ(v[4].color, 2u);
    EXPECT_EQ(v[8].color, 2u);
    MinMaxBox bounds;
    CalculateRendererBounds(*parent, bounds, true);
    EXPECT_FLOAT_EQ(bounds.m_Max.x, 4.0f);
    EXPECT_FLOAT_EQ(bounds.m_Min.z, -6.0f);
    EXPECT_FLOAT_EQ(bounds.m_Max.y, 0.0f); // the owner's subtree stays out
}

TEST_F(ParticleGeometryTests, LocalSpaceSystemsAreMovedIntoTheWorldBeforeTheySort)
{
    ParticleSystem* parent = NewSystem("LocalParent", true, true);
    parent->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, -10));
    ParticleSystem* child = NewSystem("LocalChild", false, true, parent->GetGameObjectPtr()->GetTransform());
    child->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    // Parent particle at world z -9, child particle at world z -15: the child's is farther and drawn first.
    FillParticles(*parent, {PlacedParticle{Vector3f(0, 0, 1), 1.0f, 1u}});
    FillParticles(*child, {PlacedParticle{Vector3f(0, 0, -20), 1.0f, 2u}});
    RendererOf(parent)->SetSortMode(kSortByDepth);
    const std::vector<ParticleQuadVertex> v = WriteQuads(parent);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, 2u);
    EXPECT_NEAR(v[0].position.z, -15.0f, 1e-4f);
    EXPECT_EQ(v[4].color, 1u);
    EXPECT_NEAR(v[4].position.z, -9.0f, 1e-4f);
}

// The walks keep their own stack: a deep chain is walked even on a thread whose call stack is far smaller than
// one frame per level would need.
TEST_F(ParticleGeometryTests, AHierarchyTooDeepForTheCallStackIsWalked)
{
    ParticleSystem* root = NewSystem("Root");
    FillParticles(*root, {PlacedParticle{Vector3f(0, 0, -5)}});
    Orvel::Transform* parent = root->GetGameObjectPtr()->GetTransform();
    for (int i = 0; i < 20000; ++i)
    {
        Orvel::GameObject* link = NewObject("Link");
        link->GetTransform()->SetParent(parent, Orvel::Transform::kSilent);
        parent = link->GetTransform();
    }
    ParticleSystem* deepest = NewSystem("Deepest", false);
    deepest->GetGameObjectPtr()->GetTransform()->SetParent(parent, Orvel::Transform::kSilent);
    FillParticles(*deepest, {PlacedParticle{Vector3f(0, 0, -7)}});
    struct Walk
    {
        ParticleSystem* root;
        size_t count = 0;
        MinMaxBox bounds;
    } walk{root};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes,
                             [](void* argument) -> void* {
                                 Walk& w = *static_cast<Walk*>(argument);
                                 w.count = CountRenderedParticles(*w.root);
                                 CalculateRendererBounds(*w.root, w.bounds, true);
                                 return nullptr;
                             },
                             &walk),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(walk.count, 2u);
    EXPECT_FLOAT_EQ(walk.bounds.m_Min.z, -7.0f);
}

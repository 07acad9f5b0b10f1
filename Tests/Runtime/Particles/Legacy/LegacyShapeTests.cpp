#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Runtime/Meshes/Mesh.h"
#include "Tests/Runtime/Particles/Legacy/LegacyParticleTestSupport.h"

using namespace legacyparticletest;

namespace
{
class LegacyShapeTest : public LegacyParticleTest
{
protected:
    // A mesh of the vertices and one sub-mesh of the indices.
    Mesh* NewMesh(const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& indices,
                  int topology = kTopologyTriangles)
    {
        Mesh* mesh = particletest::NewDetached<Mesh>();
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        if (!indices.empty())
            EXPECT_TRUE(mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, topology));
        return mesh;
    }
    MeshParticleEmitter* NewMeshEmitter(Mesh* mesh)
    {
        MeshParticleEmitter* emitter = NewQuietEmitter<MeshParticleEmitter>();
        emitter->SetMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
        SetFrame(0.02f);
        return emitter;
    }
};

TEST_F(LegacyShapeTest, TheEllipsoidPlacesParticlesInItsShape)
{
    EllipsoidParticleEmitter* sphere = NewQuietEmitter();
    TransformOf(*sphere).SetPosition(Vector3f(5, 0, 0));
    sphere->m_MinEmitterRange = 1.0f;
    EllipsoidParticleEmitter* disc = NewQuietEmitter();
    disc->m_Ellipsoid = Vector3f(2, 0, 2);
    SetFrame(0.02f);
    for (EllipsoidParticleEmitter* e : {sphere, disc})
    {
        e->ResetEmitterPos();
        e->Emit(200, 50.0f);
    }
    for (size_t i = 0; i < 200; ++i)
    {
        EXPECT_NEAR(Magnitude(sphere->GetParticles()[i].position - Vector3f(5, 0, 0)), 1.0f, 1e-4f);
        const Vector3f& p = disc->GetParticles()[i].position;
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::hypot(p.x, p.z), 2.0f + 1e-4f);
    }
    EXPECT_LE(sphere->GetInfo().aabbMin.x, 4.1f);
    EXPECT_GE(sphere->GetInfo().aabbMax.x, 5.9f);
}

TEST_F(LegacyShapeTest, AnOutwardTangentSpeedFliesRadiallyButNotFromTheCentre)
{
    EllipsoidParticleEmitter* emitter = NewQuietEmitter();
    emitter->tangentVelocity = Vector3f(0, 0, 5);
    SetFrame(0.02f);
    emitter->Emit(100, 50.0f);
    for (size_t i = 0; i < 100; ++i)
    {
        const Particle& p = emitter->GetParticles()[i];
        EXPECT_NEAR(Magnitude(p.velocity), 5.0f, 1e-3f);
        EXPECT_NEAR(Dot(Normalize(p.velocity), Normalize(p.position)), 1.0f, 1e-3f);
    }
    EllipsoidParticleEmitter* centre = NewQuietEmitter();
    centre->tangentVelocity = Vector3f(3, 4, 5);
    centre->m_Ellipsoid = Vector3f(0, 0, 0);
    centre->Emit(10, 50.0f);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(centre->GetParticles()[i].velocity, Vector3f(0, 0, 0));
}

TEST_F(LegacyShapeTest, SystematicEmissionWalksTheVerticesAcrossFramesAndWinsOverTriangles)
{
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1, 2, 1, 2, 3});
    MeshParticleEmitter* emitter = NewMeshEmitter(mesh);
    emitter->m_Systematic = true;
    emitter->m_InterpolateTriangles = true;
    emitter->Emit(4, 50.0f);
    emitter->Emit(2, 50.0f);
    const float expected[6] = {0, 1, 2, 3, 0, 1};
    ASSERT_EQ(emitter->GetParticleCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(emitter->GetParticles()[size_t(i)].position.x, expected[i]);
}

TEST_F(LegacyShapeTest, AMissingMeshEmitsFromTheEmitterAndAScaledCubeFromItsCorners)
{
    MeshParticleEmitter* point = NewMeshEmitter(nullptr);
    TransformOf(*point).SetPosition(Vector3f(1, 2, 3));
    point->ResetEmitterPos();
    point->Emit(5, 50.0f);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(point->GetParticles()[i].position, Vector3f(1, 2, 3));

    std::vector<Vector3f> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Vector3f(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    MeshParticleEmitter* cube = NewMeshEmitter(NewMesh(corners, {0, 1, 2, 1, 3, 2}));
    TransformOf(*cube).SetLocalScale(Vector3f(2, 2, 2));
    cube->Emit(50, 50.0f);
    for (size_t i = 0; i < 50; ++i)
    {
        const Vector3f& p = cube->GetParticles()[i].position;
        EXPECT_NEAR(std::fabs(p.x), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(p.y), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(p.z), 1.0f, 1e-5f);
    }
}

TEST_F(LegacyShapeTest, TrianglesGivePointsInsideAndBrokenIndexDataGivesNoParticles)
{
    Mesh* triangle = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    MeshParticleEmitter* emitter = NewMeshEmitter(triangle);
    emitter->m_InterpolateTriangles = true;
    emitter->Emit(100, 50.0f);
    for (size_t i = 0; i < 100; ++i)
    {
        const Vector3f& p = emitter->GetParticles()[i].position;
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.x + p.y, 1.0f + 1e-5f);
        EXPECT_GT(emitter->GetParticles()[i].startEnergy, 0.0f);
    }
    // A strip whose every triangle is degenerate would pick forever; it emits nothing instead.
    Mesh* flat = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1, 1}, kTopologyTriangleStrip);
    MeshParticleEmitter* stripEmitter = NewMeshEmitter(flat);
    stripEmitter->m_InterpolateTriangles = true;
    stripEmitter->Emit(10, 50.0f);
    for (size_t i = 0; i < stripEmitter->GetParticles().size(); ++i)
        EXPECT_EQ(stripEmitter->GetParticles()[i].startEnergy, 0.0f);
}
} // namespace

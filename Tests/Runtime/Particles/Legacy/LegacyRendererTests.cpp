#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tests/Runtime/Particles/Legacy/LegacyParticleTestSupport.h"

using namespace legacyparticletest;

namespace
{
class LegacyRendererTest : public LegacyParticleTest
{
protected:
    // Particles at rest, one per position, of the size and full life.
    void Fill(ParticleArray& particles, const std::vector<Vector3f>& positions, float size = 1.0f)
    {
        particles.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            Particle& p = particles[i];
            p = Particle{};
            p.position = positions[i];
            p.size = size;
            p.energy = p.startEnergy = 1.0f;
            p.color = 0xFFFFFFFFu;
        }
    }
    // A view looking down -z from the origin, with a limit that never bites.
    LegacyQuadSettings Settings(int mode)
    {
        LegacyQuadSettings s;
        s.view.SetIdentity();
        s.mode = mode;
        s.orthographic = true;
        s.limitWidth = 1000.0f;
        s.axisA = Vector3f(1, 0, 0);
        s.axisB = Vector3f(0, 0, 1);
        return s;
    }
    std::vector<LegacyParticleVertex> Quads(const ParticleArray& particles, const LegacyQuadSettings& s)
    {
        std::vector<LegacyParticleVertex> out(particles.size() * 4);
        WriteLegacyParticleQuads(particles, s, out.data());
        return out;
    }
    ParticleRenderer* NewRenderer(int xTile, int yTile, float cycles = 1.0f)
    {
        ParticleRenderer* renderer = Add<ParticleRenderer>(*NewObject("Renderer"));
        renderer->m_XTile = xTile;
        renderer->m_YTile = yTile;
        renderer->m_Cycles = cycles;
        renderer->GenerateUVFrames();
        return renderer;
    }
};

TEST_F(LegacyRendererTest, AFourByOneSheetStepsAFrameEachQuarterOfTheLife)
{
    ParticleRenderer* renderer = NewRenderer(4, 1);
    ASSERT_EQ(renderer->GetUVFrameCount(), 4u);
    ParticleArray particles;
    Fill(particles, {{0, 0, -5}});
    LegacyQuadSettings s = Settings(kLegacyBillboard);
    s.uvFrames = renderer->GetUVFrames();
    s.uvFrameCount = renderer->GetUVFrameCount();
    const float lives[4] = {1.0f, 0.7f, 0.45f, 0.1f};
    for (int frame = 0; frame < 4; ++frame)
    {
        particles[0].energy = lives[frame];
        const std::vector<LegacyParticleVertex> v = Quads(particles, s);
        EXPECT_FLOAT_EQ(v[0].uv[0], 0.25f * float(frame));
        EXPECT_FLOAT_EQ(v[1].uv[0], 0.25f * float(frame + 1));
        EXPECT_FLOAT_EQ(v[0].uv[1], 1.0f);
        EXPECT_FLOAT_EQ(v[2].uv[1], 0.0f);
    }
}

TEST_F(LegacyRendererTest, SheetSizesFromDataAreCorrectedOrRefused)
{
    EXPECT_EQ(NewRenderer(1, 1)->GetUVFrameCount(), 0u);
    ParticleRenderer* zero = NewRenderer(0, -3);
    EXPECT_EQ(zero->m_XTile, 1);
    EXPECT_EQ(zero->m_YTile, 1);
    EXPECT_EQ(zero->GetUVFrameCount(), 0u);
    // A product beyond int and beyond any sensible sheet: a warning and the whole texture.
    ParticleRenderer* huge = NewRenderer(1 << 30, 1 << 30);
    EXPECT_EQ(huge->GetUVFrameCount(), 0u);
    EXPECT_EQ(huge->m_XTile, 1);
    EXPECT_TRUE(Logged("exceeds 65536 frames"));
    // NaN cycles draw frame 0, not an undefined one.
    ParticleRenderer* sheet = NewRenderer(4, 1, std::nanf(""));
    ParticleArray particles;
    Fill(particles, {{0, 0, -5}});
    particles[0].energy = 0.1f;
    LegacyQuadSettings s = Settings(kLegacyBillboard);
    s.uvFrames = sheet->GetUVFrames();
    s.uvFrameCount = sheet->GetUVFrameCount();
    s.cycles = sheet->m_Cycles;
    EXPECT_FLOAT_EQ(Quads(particles, s)[0].uv[0], 0.0f);
}

TEST_F(LegacyRendererTest, ThePerspectiveLimitShrinksNearParticles)
{
    ParticleArray particles;
    Fill(particles, {{0, 0, -1}}, 100.0f);
    LegacyQuadSettings s = Settings(kLegacyBillboard);
    s.orthographic = false;
    s.limitWidth = 2000.0f * 0.25f;
    s.farClip = 1000.0f;
    const std::vector<LegacyParticleVertex> v = Quads(particles, s);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v[0].position.y - v[3].position.y, 0.5f, 1e-5f);
}

TEST_F(LegacyRendererTest, StretchedQuadsFollowTheVelocity)
{
    ParticleArray particles;
    Fill(particles, {{0, 0, -5}}, 1.0f);
    // At rest, stretched ahead degenerates to a screen-vertical line of the particle's size.
    std::vector<LegacyParticleVertex> v = Quads(particles, Settings(kLegacyStretchedAhead));
    EXPECT_EQ(v[0].position.x, v[1].position.x);
    EXPECT_NEAR(v[0].position.y - v[3].position.y, 1.0f, 1e-5f);
    // Stretched, moving right at any speed: the tail reaches two sizes behind.
    for (float speed : {0.5f, 7.0f})
    {
        particles[0].velocity = Vector3f(speed, 0, 0);
        v = Quads(particles, Settings(kLegacyStretched));
        EXPECT_NEAR(v[1].position.x, -2.0f, 1e-4f) << speed;
        EXPECT_NEAR(v[0].position.x, 0.0f, 1e-5f);
    }
}

TEST_F(LegacyRendererTest, OneRotatedParticleTurnsTheRestOfTheDrawToTheRotatedCorners)
{
    ParticleArray particles;
    Fill(particles, {{0, 0, -5}, {3, 0, -5}, {6, 0, -5}});
    particles[1].rotation = 1.5707964f;
    const std::vector<LegacyParticleVertex> v = Quads(particles, Settings(kLegacyHorizontalBillboard));
    // Unrotated before and after: corners at x -/+ 0.5 and z -/+ 0.5 around each particle.
    for (size_t i : {0u, 2u})
    {
        EXPECT_NEAR(v[i * 4].position.x, particles[i].position.x - 0.5f, 1e-5f);
        EXPECT_NEAR(v[i * 4].position.z, -5.0f + 0.5f, 1e-5f);
    }
    // A quarter turn moves the first corner to where the second was.
    EXPECT_NEAR(v[4].position.x, 3.5f, 1e-5f);
    EXPECT_NEAR(v[4].position.z, -4.5f, 1e-5f);
}

TEST_F(LegacyRendererTest, SortedBillboardsDrawTheFarthestFirstAndKeepThatOrder)
{
    ParticleArray particles;
    Fill(particles, {{0, 0, -5}, {1, 0, -10}, {2, 0, std::nanf("")}, {3, 0, -10}});
    Matrix4x4f view;
    view.SetIdentity();
    SortLegacyParticlesByDepth(particles, view);
    EXPECT_EQ(particles[0].position.x, 1.0f);
    EXPECT_EQ(particles[1].position.x, 3.0f);
    EXPECT_EQ(particles[2].position.x, 0.0f);
    EXPECT_EQ(particles[3].position.x, 2.0f);
}

TEST_F(LegacyRendererTest, BoundsComeFromTheParticlesAndVisibilityFromTheirCount)
{
    EllipsoidParticleEmitter* emitter = NewQuietEmitter();
    ParticleRenderer* renderer = Add<ParticleRenderer>(*emitter->GetGameObjectPtr());
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->GetVisibleToScene());
    emitter->m_Ellipsoid = Vector3f(0, 0, 0);
    TransformOf(*emitter).SetPosition(Vector3f(2, 0, 0));
    emitter->ResetEmitterPos();
    SetFrame(0.02f);
    emitter->Emit(3, 50.0f);
    renderer->UpdateTransformInfo();
    const AABB& box = renderer->GetTransformInfo().worldAABB;
    EXPECT_NEAR(box.GetCenter().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.GetExtent().x, 0.1f * 0.70710677f, 1e-5f);
}
} // namespace

#pragma once
// Particle systems with renderers on game objects, filled with hand-placed particles (no simulation runs), drawn
// on the recording device with a camera as the current one.
#include <algorithm>
#include <vector>

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

namespace particledrawingtest
{
struct PlacedParticle
{
    Vector3f position;
    float size = 1.0f;
    uint32_t color = 0xFFFFFFFFu;
    float rotation = 0.0f;
    Vector3f velocity;
    uint32_t seed = 0;
};

// Sets the system's particles (lifetime 1 of 1, no axis) and its bounds around their centres.
inline void FillParticles(ParticleSystem& system, const std::vector<PlacedParticle>& particles)
{
    ParticleBuffer& buffer = system.GetParticles();
    buffer.SetParticleCount(particles.size());
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const PlacedParticle& p = particles[i];
        buffer.position[i] = p.position;
        buffer.velocity[i] = p.velocity;
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.rotation[i] = p.rotation;
        buffer.size[i] = p.size;
        buffer.color[i] = ColorRGBA32(uint8_t(p.color), uint8_t(p.color >> 8), uint8_t(p.color >> 16), uint8_t(p.color >> 24));
        buffer.randomSeed[i] = p.seed;
        buffer.lifetime[i] = 1.0f;
        buffer.startLifetime[i] = 1.0f;
    }
    ParticleSystemState& state = system.GetState();
    state.minMaxAABBMin = state.minMaxAABBMax = particles.empty() ? Vector3f(0, 0, 0) : particles[0].position;
    for (const PlacedParticle& p : particles)
    {
        state.minMaxAABBMin = Vector3f(std::min(state.minMaxAABBMin.x, p.position.x),
                                       std::min(state.minMaxAABBMin.y, p.position.y),
                                       std::min(state.minMaxAABBMin.z, p.position.z));
        state.minMaxAABBMax = Vector3f(std::max(state.minMaxAABBMax.x, p.position.x),
                                       std::max(state.minMaxAABBMax.y, p.position.y),
                                       std::max(state.minMaxAABBMax.z, p.position.z));
    }
}

inline std::vector<PlacedParticle> Row(size_t count, float z = -5.0f)
{
    std::vector<PlacedParticle> particles(count);
    for (size_t i = 0; i < count; ++i)
        particles[i].position = Vector3f(float(i % 100) * 0.01f, 0.0f, z);
    return particles;
}

class ParticleDrawingTest : public meshrenderingtest::MeshRecordingTest
{
protected:
    void SetUp() override
    {
        MeshRecordingTest::SetUp();
        m_Camera = NewCamera(0);
        GetRenderManager().SetCurrentCamera(m_Camera);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device.SetViewMatrix(identity.GetPtr());
        m_Binding.sourceMask = 0x0D; // position, colour, first texture coordinate
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        MeshRecordingTest::TearDown();
    }
    // A game object with a particle system (world space unless local) and, with a renderer, its renderer.
    ParticleSystem* NewSystem(const char* name, bool withRenderer = true, bool localSpace = false,
                              Orvel::Transform* parent = nullptr)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent);
        auto* system = static_cast<ParticleSystem*>(Add(*gameObject, ParticleSystem::kClassID));
        system->GetSettings().moveWithTransform = localSpace;
        if (withRenderer && gameObject->QueryComponent<ParticleSystemRenderer>() == nullptr)
            Add(*gameObject, ParticleSystemRenderer::kClassID);
        return system;
    }
    static ParticleSystemRenderer* RendererOf(ParticleSystem* system)
    {
        return system->QueryComponent<ParticleSystemRenderer>();
    }
    static DrawBatchEntry Entry(ParticleSystemRenderer* renderer)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        return DrawBatchEntry{identity, renderer, 0, 0};
    }
    // The quads one renderer writes for a batch.
    std::vector<ParticleQuadVertex> WriteQuads(ParticleSystem* system)
    {
        const size_t count = CountRenderedParticles(*system);
        std::vector<ParticleQuadVertex> vertices(count * 4);
        ParticleSystemRenderer::GenerateGeometry(*system, *RendererOf(system), m_Binding, vertices.data(), count);
        return vertices;
    }

    Camera* m_Camera = nullptr;
};
} // namespace particledrawingtest

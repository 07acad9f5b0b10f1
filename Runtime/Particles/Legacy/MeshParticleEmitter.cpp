#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"

#include <cmath>

#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// What one call reads of the mesh, checked once: float positions and, when present, float normals.
struct MeshEmitterSource
{
    const uint8_t* positions = nullptr;
    const uint8_t* normals = nullptr;
    uint32_t positionStride = 0, normalStride = 0, vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    int32_t topology = 0;

    Vector3f Position(uint32_t i) const { return *reinterpret_cast<const Vector3f*>(positions + size_t(i) * positionStride); }
    Vector3f Normal(uint32_t i) const { return *reinterpret_cast<const Vector3f*>(normals + size_t(i) * normalStride); }
};

bool ReadMeshEmitterSource(const Mesh* mesh, MeshEmitterSource& out)
{
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || mesh->GetSubMesh(0).indexCount == 0)
        return false;
    const VertexData& vertices = mesh->GetVertexData();
    out.positions = vertices.GetChannelData(kShaderChannelVertex, out.positionStride);
    if (out.positions == nullptr || vertices.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat ||
        vertices.GetChannel(kShaderChannelVertex).dimension < 3)
        return false;
    out.normals = vertices.GetChannelData(kShaderChannelNormal, out.normalStride);
    if (out.normals != nullptr && (vertices.GetChannel(kShaderChannelNormal).format != kChannelFormatFloat ||
                                   vertices.GetChannel(kShaderChannelNormal).dimension < 3))
        out.normals = nullptr;
    out.vertexCount = mesh->GetVertexCount();
    out.indices = mesh->GetSubMeshIndexPointer(0);
    out.indexCount = mesh->GetSubMesh(0).indexCount;
    out.topology = mesh->GetSubMesh(0).topology;
    return true;
}

// The emitter's placement of one surface point, with what a call shares.
struct MeshEmitterFrame
{
    ParticleEmitter* emitter;
    Rand* r;
    Vector3f initialVelocity;
    Matrix3x3f rotation;
    Matrix4x4f scale;   // the world scale matrix as a point transform
    Matrix3x3f normals; // inverse transpose of rotation x scale
    float deltaTime;
    float minNormal, maxNormal;
};

// Everything after the energy draw: normal, placement, position, normal speed, shared velocity and spin, size.
void MeshEmitterPlace(const MeshEmitterFrame& f, Particle& p, const Vector3f& point, const Vector3f* normal)
{
    Vector3f nn(0, 0, 0);
    if (normal != nullptr)
    {
        nn = f.normals.MultiplyVector3(*normal);
        const float lengthSquared = SqrMagnitude(nn);
        if (lengthSquared > 0.0f)
            nn = nn / std::sqrt(lengthSquared);
    }
    f.emitter->PlaceParticle(*f.r, p, f.initialVelocity, f.deltaTime);
    p.position += f.rotation.MultiplyVector3(f.scale.MultiplyPoint3(point));
    const float speed = RangedRandom(*f.r, f.minNormal, f.maxNormal);
    p.velocity = f.initialVelocity + nn * speed;
    f.emitter->AddRandomVelocity(*f.r, p, f.rotation);
    f.emitter->InitRotationAndSpin(*f.r, p);
    f.emitter->FinishParticle(*f.r, p);
}

void MeshEmitterAtVertex(const MeshEmitterFrame& f, const MeshEmitterSource& m, Particle& p, uint32_t vertex)
{
    f.emitter->InitParticleEnergy(*f.r, p, f.deltaTime);
    const Vector3f normal = m.normals != nullptr ? m.Normal(vertex) : Vector3f(0, 0, 0);
    MeshEmitterPlace(f, p, m.Position(vertex), m.normals != nullptr ? &normal : nullptr);
}

// The triangle's point from two weight draws; false when an index names no vertex.
bool MeshEmitterInTriangle(const MeshEmitterFrame& f, const MeshEmitterSource& m, Particle& p, uint16_t i0, uint16_t i1,
                           uint16_t i2)
{
    float a = f.r->GetFloatClosed();
    float b = f.r->GetFloatClosed();
    if (i0 >= m.vertexCount || i1 >= m.vertexCount || i2 >= m.vertexCount)
        return false;
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    const Vector3f point = m.Position(i0) * a + m.Position(i1) * b + m.Position(i2) * c;
    if (m.normals == nullptr)
    {
        MeshEmitterPlace(f, p, point, nullptr);
        return true;
    }
    const Vector3f normal = m.Normal(i0) * a + m.Normal(i1) * b + m.Normal(i2) * c;
    MeshEmitterPlace(f, p, point, &normal);
    return true;
}

bool MeshStripTriangleDegenerate(const uint16_t* idx, uint32_t d)
{
    return idx[d - 2] == idx[d - 1] || idx[d - 1] == idx[d] || idx[d - 2] == idx[d];
}

bool MeshStripHasTriangle(const uint16_t* idx, uint32_t n)
{
    for (uint32_t d = 2; d < n; ++d)
        if (!MeshStripTriangleDegenerate(idx, d))
            return true;
    return false;
}
} // namespace

MeshParticleEmitter::MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode), m_InterpolateTriangles(false), m_Systematic(false), m_MinNormalVelocity(0.0f),
      m_MaxNormalVelocity(0.0f), systematicIndex(0)
{
}

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = m_MaxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& initialVelocity,
                                         const Matrix3x3f& emitterRotation, int firstIndex)
{
    TimeManager* time = GetTimeManager();
    MeshEmitterFrame f;
    f.emitter = this;
    f.r = &LegacyMeshRand();
    f.initialVelocity = initialVelocity;
    f.rotation = emitterRotation;
    f.deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    f.minNormal = m_MinNormalVelocity;
    f.maxNormal = m_MaxNormalVelocity;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    Matrix3x3f scale3;
    if (transform != nullptr)
        scale3 = transform->GetWorldScaleMatrix();
    else
        scale3.SetIdentity();
    // The world scale matrix with a zero translation.
    f.scale = Matrix4x4f(scale3);
    f.normals = emitterRotation * scale3;
    if (!f.normals.InvertTranspose())
        f.normals.SetZero();

    const size_t first = static_cast<size_t>(firstIndex);
    MeshEmitterSource m;
    if (!ReadMeshEmitterSource(m_Mesh.IsNull() ? nullptr : m_Mesh.Get(), m))
    {
        for (size_t i = first; i < particles.size(); ++i)
        {
            InitParticleEnergy(*f.r, particles[i], f.deltaTime);
            MeshEmitterPlace(f, particles[i], Vector3f(0, 0, 0), nullptr);
            GetInfo().Encapsulate(particles[i].position);
        }
        return;
    }
    const uint32_t V = m.vertexCount;
    for (size_t i = first; i < particles.size(); ++i)
    {
        Particle& p = particles[i];
        bool placed = false;
        if (m_Systematic)
        {
            if (V == 0)
                break;
            if (systematicIndex < 0 || static_cast<uint32_t>(systematicIndex) >= V)
                systematicIndex = 0;
            MeshEmitterAtVertex(f, m, p, static_cast<uint32_t>(systematicIndex));
            systematicIndex = static_cast<uint32_t>(systematicIndex) + 1 < V ? systematicIndex + 1 : 0;
            placed = true;
        }
        else if (m_InterpolateTriangles)
        {
            // Fewer than three indices, or a strip without a whole triangle, give no particles at all.
            if (m.indices == nullptr || m.indexCount < 3)
                break;
            if (m.topology == kTopologyTriangles)
            {
                InitParticleEnergy(*f.r, p, f.deltaTime);
                const uint32_t t = f.r->Get() % (m.indexCount / 3);
                placed = MeshEmitterInTriangle(f, m, p, m.indices[3 * t], m.indices[3 * t + 1], m.indices[3 * t + 2]);
            }
            else if (m.topology == kTopologyTriangleStrip)
            {
                if (!MeshStripHasTriangle(m.indices, m.indexCount))
                    break;
                InitParticleEnergy(*f.r, p, f.deltaTime);
                uint32_t d = 2 + f.r->Get() % (m.indexCount - 2);
                bool found = !MeshStripTriangleDegenerate(m.indices, d);
                while (!found)
                {
                    // Ends: the strip holds a whole triangle, so some pick reaches it.
                    d = 2 + f.r->Get() % (m.indexCount - 2);
                    while (d < m.indexCount && MeshStripTriangleDegenerate(m.indices, d))
                        ++d;
                    found = d < m.indexCount;
                }
                placed = MeshEmitterInTriangle(f, m, p, m.indices[d - 2], m.indices[d - 1], m.indices[d]);
            }
            else
                break;
        }
        else
        {
            if (V == 0)
                break;
            const uint32_t k = f.r->Get() % V;
            MeshEmitterAtVertex(f, m, p, k);
            placed = true;
        }
        if (placed)
            GetInfo().Encapsulate(p.position);
        else
            p = Particle{};
    }
}

template <class TransferFunction>
void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

IMPLEMENT_OBJECT_CLASS(MeshParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(MeshParticleEmitter)

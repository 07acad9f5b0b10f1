#pragma once
// The legacy emitter (class 87) that places new particles on a mesh: on its vertices in order or at random, or
// at random points of its triangles (list or strip), with a speed along the surface normal.
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(MeshParticleEmitter, ParticleEmitter, 87)
    DECLARE_OBJECT_SERIALIZE()
public:
    MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SetupParticles(ParticleArray& particles, const Vector3f& initialVelocity, const Matrix3x3f& emitterRotation,
                        int firstIndex) override;
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }

    bool m_InterpolateTriangles;
    bool m_Systematic;
    float m_MinNormalVelocity, m_MaxNormalVelocity;
    int systematicIndex;

private:
    PPtr<Mesh> m_Mesh;
};

#pragma once
// Where in the emitter particles start and where they head: spheres, hemispheres, cones, a box or a mesh. Its
// own generator, reseeded with the system's. The stored form, its checks and the seeding; placing particles
// comes with the simulation.
#include <cstdint>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"

class Mesh;
struct ParticleSystemSettings;

enum ParticleShapeType : int32_t
{
    kShapeSphere = 0,
    kShapeSphereSurface = 1,
    kShapeHemisphere = 2,
    kShapeHemisphereSurface = 3,
    kShapeConeBase = 4,
    kShapeBox = 5,
    kShapeMesh = 6,
    kShapeConeBaseRim = 7,
    kShapeConeVolume = 8,
    kShapeConeSurface = 9,
};

class ShapeModule : public ParticleSystemModule
{
public:
    ShapeModule() : ParticleSystemModule(true), m_Random(0) {}

    int32_t type = kShapeConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int32_t placementMode = 0;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;

    Rand& GetRandom() { return m_Random; }
    void ResetSeed(const ParticleSystemSettings& settings);
    // Reseeds; the emitter mesh is taken up with the shapes.
    void AwakeFromLoad(const ParticleSystemSettings& settings) { ResetSeed(settings); }
    // Type into 0 .. 9, placement 0 .. 2, angle 0 .. 90; a radius not above 0.01 (NaN too) becomes 0.01; a
    // length or box size not above 0 becomes 0.
    void CheckConsistency();

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

private:
    Rand m_Random;
};

#pragma once
// Where in the emitter particles start and where they head: spheres, hemispheres, cones, a box or a mesh. Its
// own generator, reseeded with the system's. The stored form, its checks and the seeding; placing particles
// comes with the simulation.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Vector3.h"

#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"

class Mesh;
class Object;
class MinMaxBox;
class ParticleBuffer;
struct Matrix4x4f;
struct ParticleSystemSettings;
struct ParticleSystemState;

struct ShapeMeshVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct ShapeMeshTriangle
{
    float area;
    uint16_t index0, index1, index2;
};

enum MeshPlacementMode : int32_t
{
    kPlacementVertex = 0,
    kPlacementEdge = 1,
    kPlacementTriangle = 2,
};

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
    // Links to the stored mesh as a user of it (its changes reach the owning system as messages), caches its
    // data and reseeds.
    void AwakeFromLoad(Object& system, const ParticleSystemSettings& settings);
    // The mesh's vertices and triangles copied into compact records; triangles naming a vertex the mesh does
    // not have are dropped.
    void CacheMeshData();
    // The mesh was deleted: mesh placement stops.
    void ClearMesh();
    const std::vector<ShapeMeshVertex>& GetMeshVertices() const { return m_MeshVertices; }
    const std::vector<ShapeMeshTriangle>& GetMeshTriangles() const { return m_MeshTriangles; }
    // Places the particles from first to the buffer's end and turns their start directions, keeping speeds.
    void Start(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
               const Matrix4x4f& emitter, size_t first, float t);
    // Widens closed-form bounds by the shape and the directions it gives, for distances near to far.
    void CalculateProceduralBounds(MinMaxBox& bounds, const Vector3f& emitterScale, float nearDistance,
                                   float farDistance) const;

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
    // Position, direction and colour of one particle on the mesh; false without usable mesh data.
    bool SampleMesh(Rand& random, Vector3f& position, Vector3f& direction, ColorRGBA32& color) const;

    Rand m_Random;
    Mesh* m_MeshObject = nullptr;
    LinkedUserListNode<Object> m_MeshNode;
    std::vector<ShapeMeshVertex> m_MeshVertices;
    std::vector<ShapeMeshTriangle> m_MeshTriangles;
    float m_TotalArea = 0.0f;
};

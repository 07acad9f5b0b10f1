#pragma once
// Cloth around the skinned pose of the skinned mesh renderer on its game object: every vertex may move only within
// its maximum-distance sphere around its skinned position and is kept out of a collision sphere behind it, while
// the layer adds gravity and the inertia of the character's movement. The renderer hands it the skinned vertices
// each frame, and the cloth writes the simulated ones back into them after its pool scene stepped.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/SkinnedClothWriteBack.h"

class Mesh;
class SkinnedMeshRenderer;
struct Vector4f;

namespace Orvel
{
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;

    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxDistance, "maxDistance");
        transfer.Transfer(maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
    }
};


class SkinnedCloth : public Cloth
{
    REGISTER_DERIVED_CLASS(SkinnedCloth, Cloth, 163)
    DECLARE_OBJECT_SERIALIZE()
public:
    SkinnedCloth(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void JoinManagers() override;
    void LeaveManagers() override;
    void CreateCloth() override;
    void ReleaseCloth() override;

    // The renderer's skinned vertices of this frame (tangents and normals may be null), read with the byte stride.
    void SetVertices(const Vector3f* positions, const Vector3f* normals, const Vector4f* tangents, int32_t stride);
    // The simulated vertices back into the registered skinned buffers; on the cloth job after its scene stepped.
    void WriteBack();

    void SetCoefficients(const std::vector<ClothConstrainCoefficients>& coefficients);
    const std::vector<ClothConstrainCoefficients>& GetCoefficients() const { return m_Coefficients; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    float GetFadeLevel() const { return m_FadeLevel; }
    bool GetResetPositions() const { return m_ResetPositions; }
    const Vector3f& GetLastRootVelocity() const { return m_LastRootVelocity; }
    // Mesh vertex -> cloth vertex.
    const std::vector<uint16_t>& GetMeshRemap() const { return m_MeshRemap; }
    const std::vector<Vector3f>& GetConstrainPositions() const { return m_ConstrainPositions; }
    bool HasRegisteredBuffers() const { return m_SkinnedVertices != nullptr; }

private:
    void ApplyCoefficients();
    SkinnedMeshRenderer* FindRenderer() const;
    void LinkRenderer(bool link);
    Vector3f RootPosition() const;

    float m_FadeLevel;
    float m_FadeTarget;
    float m_FadeTime;
    bool m_ResetPositions;
    uint8_t* m_SkinnedVertices;
    uint8_t* m_SkinnedNormals;
    uint8_t* m_SkinnedTangents;
    Matrix3x3f m_RootRotationInverse;
    uint64_t m_VertexStride;
    Vector3f m_LastRootPosition;
    Vector3f m_LastRootVelocity;
    float m_WorldVelocityScale;
    float m_WorldAccelerationScale;
    BehaviourListNode m_LateUpdateNode;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

    PPtr<SkinnedMeshRenderer> m_Renderer; // linked to this cloth
    int32_t m_MeshInUse;                  // the mesh and vertex count the cloth was built from
    uint32_t m_MeshVertexCount;
    std::vector<uint16_t> m_MeshRemap;
    std::vector<Vector3f> m_ConstrainPositions;
    std::vector<Vector3f> m_ConstrainNormals;
    std::vector<ClothConstrainCoefficients> m_FadedCoefficients;
};

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", 1);
}
} // namespace Orvel

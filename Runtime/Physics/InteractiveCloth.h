#pragma once
// Cloth in the dynamics scene, built from a mesh in world space: it collides with colliders (and pushes bodies
// back by its collision response), hangs from the colliders it is attached to, may tear and may be inflated by
// pressure. It steps with the fixed step.
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/Cloth.h"

class Collider;
class Mesh;

namespace Orvel
{
struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumSerializedSize = 10; // the reference's two int32 and the two bools
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
    }
};

class InteractiveCloth : public Cloth
{
    REGISTER_DERIVED_CLASS(InteractiveCloth, Cloth, 160)
    DECLARE_OBJECT_SERIALIZE()
public:
    InteractiveCloth(MemLabelId label, ObjectCreationMode mode);
    ~InteractiveCloth() override;

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void FixedUpdate() override;
    void UpdateRenderData() override;
    void Sleep() override;
    void Wake() override;
    void CreateCloth() override;

    void SetMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetFriction(float value);
    float GetFriction() const { return m_Friction; }
    void SetDensity(float value);
    float GetDensity() const { return m_Density; }
    void SetPressure(float value);
    float GetPressure() const { return m_Pressure; }
    void SetCollisionResponse(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentResponse(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetTearFactor(float value);
    float GetTearFactor() const { return m_TearFactor; }
    // Takes effect when the cloth is next created.
    void AttachToCollider(PPtr<Collider> collider, bool twoWay, bool tearable);
    const std::vector<ClothAttachment>& GetAttachedColliders() const { return m_AttachedColliders; }
    bool IsTorn() const { return m_Torn; }

private:
    void CheckTearing();

    PPtr<Mesh> m_Mesh;
    float m_Friction;
    float m_Density;
    float m_Pressure;
    float m_CollisionResponse;
    float m_AttachmentTearFactor;
    float m_AttachmentResponse;
    float m_TearFactor;
    std::vector<ClothAttachment> m_AttachedColliders;
    int32_t m_MeshInUse; // the mesh the layer cloth was built from
    bool m_Torn;
    bool m_TearingRefused; // asked to tear, but built without room for it
};

template <class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}
} // namespace Orvel

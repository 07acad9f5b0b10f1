#pragma once
// A collider whose shape is a Mesh asset: its triangles as they are, or their convex hull. Unscaled colliders
// share the kit mesh the Mesh caches for all its users; a scaled one bakes and owns a copy with the scale
// applied. The collider listens to its mesh so that it drops its shape before the mesh goes away.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/Collider.h"

namespace physics
{
struct ShapeDesc;
}

class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider, 64)
    DECLARE_OBJECT_SERIALIZE()
public:
    MeshCollider(MemLabelId label, ObjectCreationMode mode);
    ~MeshCollider() override;

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    void Cleanup() override;
    void RecreateShape() override;
    void TransformChanged(uint32_t changeMask) override;

    // A shape over the given kit mesh (a triangle or convex mesh by m_Convex); null makes nothing.
    void CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore);

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    // Whether the shape uses the Mesh's own kit mesh (false: one baked for this collider).
    bool UsesSharedKitMesh() const { return m_SharedMesh; }
    int32_t GetBuiltFromMeshID() const { return m_BuiltFromMesh; }

private:
    void* ShapeKitMesh() const;

    bool m_SmoothSphereCollisions;
    bool m_Convex;
    bool m_SharedMesh;
    PPtr<Mesh> m_Mesh;
    int32_t m_BuiltFromMesh;
    Mesh::UserNode m_MeshNode;
};

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

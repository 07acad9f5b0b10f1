#include "Runtime/Physics/MeshCollider.h"

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

MeshCollider::MeshCollider(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_SmoothSphereCollisions(false), m_Convex(false), m_SharedMesh(false),
      m_BuiltFromMesh(0), m_MeshNode(this)
{
}

MeshCollider::~MeshCollider()
{
    // The virtual cleanup no longer runs from the base destructor: a baked kit mesh is released here.
    MeshCollider::Cleanup();
}

void MeshCollider::InitializeClass()
{
    RegisterMessageMethod<MeshCollider, &MeshCollider::Cleanup>(kOnDidModifyMeshDelete);
}

namespace
{
bool IsActiveInHierarchy(const MeshCollider& collider)
{
    GameObject* gameObject = collider.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}
} // namespace

void* MeshCollider::ShapeKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    if (m_Shape->getTriangleMesh() != nullptr)
        return m_Shape->getTriangleMesh();
    return m_Shape->getConvexMesh();
}

void MeshCollider::CreateShape(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_BuiltFromMesh = 0;
        return;
    }
    m_BuiltFromMesh = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Transform* transform = PhysicsTransformOf(*this);
    Matrix4x4f scale;
    scale.SetIdentity();
    const uint32_t kind = transform != nullptr ? transform->GetWorldScaleOnlyMatrix(scale) & 0x7u : 0u;
    void* kitMesh;
    if (kind != 0 || mesh->IsCollisionDataStale())
    {
        m_SharedMesh = false;
        kitMesh = CreateKitMeshFromMesh(*mesh, m_Convex, scale, kind);
    }
    else
    {
        m_SharedMesh = true;
        kitMesh = m_Convex ? mesh->GetCollisionConvexMesh() : mesh->GetCollisionTriangleMesh();
    }
    if (kitMesh == nullptr)
        return;
    mesh->AddUser(m_MeshNode);
    CreateShapeFromKitMesh(kitMesh, ignore);
    // A refused shape leaves a baked kit mesh nobody holds.
    if (m_Shape == nullptr && !m_SharedMesh && GetPhysicsSDK() != nullptr)
    {
        if (m_Convex)
            GetPhysicsSDK()->releaseConvexMesh(*static_cast<physics::ConvexMesh*>(kitMesh));
        else
            GetPhysicsSDK()->releaseTriangleMesh(*static_cast<physics::TriangleMesh*>(kitMesh));
    }
}

void MeshCollider::CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore)
{
    if (kitMesh == nullptr)
        return;
    physics::ShapeDesc desc;
    if (m_Convex)
    {
        desc.type = physics::kConvexShape;
        desc.convexMesh = static_cast<physics::ConvexMesh*>(kitMesh);
    }
    else
    {
        desc.type = physics::kTriangleMeshShape;
        desc.triangleMesh = static_cast<physics::TriangleMesh*>(kitMesh);
    }
    desc.meshFlags = m_SmoothSphereCollisions ? physics::kSmoothSphereCollisions : 0u;
    CreateWithShape(desc, true, ignore);
}

void MeshCollider::Cleanup()
{
    m_MeshNode.Unlink();
    if (m_Shape == nullptr)
        return;
    physics::TriangleMesh* triangles = m_Shape->getTriangleMesh();
    physics::ConvexMesh* convex = m_Shape->getConvexMesh();
    Collider::Cleanup();
    if (m_SharedMesh || GetPhysicsSDK() == nullptr)
        return;
    if (triangles != nullptr)
        GetPhysicsSDK()->releaseTriangleMesh(*triangles);
    if (convex != nullptr)
        GetPhysicsSDK()->releaseConvexMesh(*convex);
}

void MeshCollider::RecreateShape()
{
    if (m_Shape == nullptr)
        return;
    // The kit mesh survives the base cleanup: a body change needs no new cook. The kind follows the old shape.
    void* kitMesh = ShapeKitMesh();
    const bool convex = m_Shape->getConvexMesh() != nullptr;
    Collider::Cleanup();
    const bool wanted = m_Convex;
    m_Convex = convex;
    CreateShapeFromKitMesh(kitMesh, nullptr);
    m_Convex = wanted;
}

void MeshCollider::RefreshShapeSize() { CreateShape(nullptr); }

void MeshCollider::TransformChanged(uint32_t changeMask)
{
    Collider::TransformChanged(changeMask);
    if (m_Shape == nullptr)
    {
        if (IsActiveInHierarchy(*this) && m_Enabled)
            CreateShape(nullptr);
        return;
    }
    Rigidbody* body = GetRigidbody();
    Transform* own = PhysicsTransformOf(*this);
    if (body != nullptr)
    {
        Transform* bodyTransform = PhysicsTransformOf(*body);
        Matrix4x4f relative;
        if (own != nullptr && bodyTransform != nullptr && ComputeRelativePose(*own, *bodyTransform, relative))
            SetLocalPoseFromMatrix(relative);
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (changeMask & Orvel::kScaleChanged) != 0)
            UpdateMassDistribution();
    }
    else
        SetShapeGlobalPose();
    if ((changeMask & Orvel::kScaleChanged) != 0)
        RefreshShapeSize();
}

void MeshCollider::FinishLoad(int32_t mode)
{
    if (m_Shape != nullptr)
    {
        if (m_Convex != (m_Shape->getType() == physics::kConvexShape))
            CreateShape(nullptr);
        if (m_Shape != nullptr &&
            ((m_Shape->getMeshFlags() & physics::kSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            CreateShape(nullptr);
        SetSharedMesh(m_Mesh);
    }
    Collider::FinishLoad(mode);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    // The reference is always kept (the last assignment wins); only a different mesh needs a new shape.
    m_Mesh = mesh;
    if (mesh.GetInstanceID() != m_BuiltFromMesh && IsActiveInHierarchy(*this))
        CreateShape(nullptr);
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        CreateShape(nullptr);
}

void MeshCollider::Reset()
{
    Super::Reset();
    GameObject* gameObject = GetGameObjectPtr();
    MeshFilter* filter = gameObject != nullptr ? gameObject->QueryComponent<MeshFilter>() : nullptr;
    if (filter != nullptr && m_Mesh.GetInstanceID() == 0)
    {
        PPtr<Mesh> shared(filter->GetSharedMesh());
        if (shared != m_Mesh)
        {
            m_Mesh = shared;
            if (IsActiveInHierarchy(*this))
                CreateShape(nullptr);
        }
    }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

IMPLEMENT_OBJECT_CLASS(MeshCollider)
IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)

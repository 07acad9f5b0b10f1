#include "Runtime/Physics/PhysicsModule.h"

#include <cfloat>
#include <cmath>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Utilities/Log.h"

namespace
{
class PhysicsModule final : public IPhysics
{
public:
    void SetRigidBodyState(Rigidbody& body, const RigidbodyState& state) override
    {
        // The state comes from the network: a non-finite one is refused whole.
        const float values[13] = {state.position.x, state.position.y, state.position.z, state.rotation.x,
                                  state.rotation.y, state.rotation.z, state.rotation.w, state.velocity.x,
                                  state.velocity.y, state.velocity.z, state.angularVelocity.x,
                                  state.angularVelocity.y, state.angularVelocity.z};
        for (float value : values)
            if (!std::isfinite(value))
            {
                ErrorStringObject("Invalid parameter because it was infinity or nan.", body.GetInstanceID());
                return;
            }
        body.SetPosition(state.position);
        body.SetRotation(state.rotation);
        body.SetVelocity(state.velocity);
        body.SetAngularVelocity(state.angularVelocity);
    }
    void GetRigidBodyState(Rigidbody& body, RigidbodyState& state) override
    {
        state.position = body.GetPosition();
        state.rotation = body.GetRotation();
        state.velocity = body.GetVelocity();
        state.angularVelocity = body.GetAngularVelocity();
    }
    Vector3f GetRigidBodyVelocity(Rigidbody& body) override { return body.GetVelocity(); }
    Vector3f GetGravity() override
    {
        PhysicsManager* manager = GetPhysicsManager();
        return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
    }
    void* CreateKitMeshFromStream(bool convex, MemoryStream& stream) override
    {
        return ::CreateKitMeshFromStream(convex, stream);
    }
    void ReleaseKitTriangleMesh(void* mesh) override
    {
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseTriangleMesh(*static_cast<physics::TriangleMesh*>(mesh));
    }
    void ReleaseKitConvexMesh(void* mesh) override
    {
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseConvexMesh(*static_cast<physics::ConvexMesh*>(mesh));
    }
    void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) override { collider.SetHeight(height); }
    // The bridge takes its own reference at once; the module keeps the newest collision until the next one.
    ScriptingEngineObject* ConvertContactToScripting(void* contact) override
    {
        m_LastCollision = contact != nullptr ? Collider::ConvertCollision(*static_cast<ContactRecord*>(contact))
                                             : ScriptingObjectRef();
        return reinterpret_cast<ScriptingEngineObject*>(m_LastCollision.Get());
    }
    int32_t GetColliderMaterialInstanceID(Collider& collider) override
    {
        return collider.GetMaterial().GetInstanceID();
    }
    int32_t GetMeshColliderSharedMeshInstanceID(MeshCollider& collider) override
    {
        return collider.GetSharedMesh().GetInstanceID();
    }
    bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t kind, MemoryStream& stream) override
    {
        return ::CookMesh(mesh, convex, matrix, kind, stream);
    }
    void* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t kind) override
    {
        return ::CreateKitMeshFromMesh(mesh, convex, matrix, kind);
    }
    MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex) override { return CookMeshToStream(mesh, convex); }
    void DeleteMemoryStream(MemoryStream* stream) override
    {
        if (stream != nullptr)
            ORVEL_DELETE(stream, kMemPhysics);
    }
    void ReleaseHeightField(void* field) override
    {
        if (field != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseHeightField(*static_cast<physics::HeightField*>(field));
    }
    void* CreateHeightField(const void* description) override
    {
        if (description == nullptr || GetPhysicsSDK() == nullptr)
            return nullptr;
        return GetPhysicsSDK()->createHeightField(*static_cast<const physics::HeightFieldDesc*>(description));
    }
    void SetSkinnedClothVertices(void* cloth, const Vector3f* vertices, const Vector3f* normals,
                                 const Vector4f* tangents, int32_t stride) override
    {
        if (cloth != nullptr)
            static_cast<Orvel::SkinnedCloth*>(cloth)->SetVertices(vertices, normals, tangents, stride);
    }
    void ReleaseLastCollision() { m_LastCollision = ScriptingObjectRef(); }

private:
    ScriptingObjectRef m_LastCollision;
};

class PhysXRaycast final : public IRaycast
{
public:
    int32_t BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits, int32_t layerMask,
                           bool staticOnly) override
    {
        PhysicsManager* manager = GetPhysicsManager();
        return manager != nullptr ? manager->BatchIntersect(segments, count, hits, layerMask, staticOnly) : 0;
    }
    bool Raycast(const Ray& ray, int32_t layerMask, ModuleRaycastHit& hit, float maxDistance) override
    {
        PhysicsManager* manager = GetPhysicsManager();
        RaycastHit found;
        if (manager == nullptr || !manager->Raycast(ray, found, maxDistance, layerMask))
            return false;
        hit.point[0] = found.point.x;
        hit.point[1] = found.point.y;
        hit.point[2] = found.point.z;
        hit.normal[0] = found.normal.x;
        hit.normal[1] = found.normal.y;
        hit.normal[2] = found.normal.z;
        hit.colliderInstanceID = found.collider != nullptr ? found.collider->GetInstanceID() : 0;
        Rigidbody* body = found.collider != nullptr ? found.collider->GetRigidbody() : nullptr;
        hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : hit.colliderInstanceID;
        return true;
    }
};

PhysicsModule* s_Module = nullptr;
PhysXRaycast* s_Raycast = nullptr;

const bool s_PhysicsModuleRegistered = (RegisterModule_Physics(), true);
} // namespace

void ReleaseConvertedCollision()
{
    if (s_Module != nullptr)
        s_Module->ReleaseLastCollision();
}

void CreatePhysicsModuleObjects()
{
    if (s_Module == nullptr)
        s_Module = ORVEL_NEW(PhysicsModule, kMemPhysics)();
    if (s_Raycast == nullptr)
        s_Raycast = ORVEL_NEW(PhysXRaycast, kMemPhysics)();
    SetIPhysics(s_Module);
    SetIRaycast(s_Raycast);
}

void DestroyPhysicsModuleObjects()
{
    SetIPhysics(nullptr);
    SetIRaycast(nullptr);
    if (s_Module != nullptr)
        s_Module->ReleaseLastCollision();
    ORVEL_DELETE(s_Module, kMemPhysics);
    ORVEL_DELETE(s_Raycast, kMemPhysics);
    s_Module = nullptr;
    s_Raycast = nullptr;
}

// In the module's registration order. The terrain collider follows them from the terrain module, which owns it.
void RegisterPhysicsClassesWith(ClassCallbacksRegistrar registrar)
{
#define PHYSICS_CLASS_CALLBACKS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP) \
    registrar(TYPE::kClassID, &TYPE::RegisterClassRecord, (INITIALIZE), (POST_INITIALIZE), (CLEANUP))
    PHYSICS_CLASS_CALLBACKS(Rigidbody, &Rigidbody::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(PhysicsManager, &PhysicsManager::InitializeModule, nullptr,
                            &PhysicsManager::CleanupModule);
    PHYSICS_CLASS_CALLBACKS(Collider, &Collider::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::Joint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::HingeJoint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(MeshCollider, &MeshCollider::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(BoxCollider, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(ConstantForce, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(PhysicMaterial, &PhysicMaterial::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(SphereCollider, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(CapsuleCollider, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::FixedJoint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(RaycastCollider, &RaycastCollider::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(CharacterController, &CharacterController::InitializeClass, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::CharacterJoint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::SpringJoint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(WheelCollider, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::ConfigurableJoint, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::Cloth, &Orvel::Cloth::InitializeClass, nullptr, &Orvel::Cloth::CleanupClass);
    PHYSICS_CLASS_CALLBACKS(Orvel::InteractiveCloth, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(ClothRenderer, nullptr, nullptr, nullptr);
    PHYSICS_CLASS_CALLBACKS(Orvel::SkinnedCloth, nullptr, nullptr, nullptr);
#undef PHYSICS_CLASS_CALLBACKS
}

void RegisterPhysicsClasses() { RegisterPhysicsClassesWith(&RegisterClassCallbacks); }

void RegisterModule_Physics()
{
    (void)s_PhysicsModuleRegistered;
    SetBuiltinModuleCallbacks(kPhysicsModule, &RegisterPhysicsClasses, nullptr);
}

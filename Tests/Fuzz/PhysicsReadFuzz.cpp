// libFuzzer target over what the 3D physics classes read from outside: the first byte picks the physics manager, a
// physic material, a box, capsule, sphere, raycast or mesh collider (over the same bytes read as a mesh), a rigid body,
// a joint (hinge, fixed, character, configurable or spring), a constant force, a character controller, a terrain
// collider or a wheel collider (over a small terrain whose heights are the same bytes, destroyed before the collider); the rest is its
// body as stored. Components are then attached to a live game object (so their shapes and actors are built from what
// was read), the world is stepped and ray-cast, and everything is written back and destroyed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

PhysicsManager* s_Manager = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    TimeManager* time = Create<TimeManager>();
    time->Reset();
    SetGlobalManager(kTimeManager, time);
    s_Manager = Create<PhysicsManager>();
    s_Manager->Reset();
    SetGlobalManager(kPhysicsManager, s_Manager);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const int32_t classes[] = {PhysicsManager::kClassID, PhysicMaterial::kClassID, BoxCollider::kClassID,
                               CapsuleCollider::kClassID, Rigidbody::kClassID, SphereCollider::kClassID,
                               RaycastCollider::kClassID, MeshCollider::kClassID, Orvel::HingeJoint::kClassID,
                               Orvel::FixedJoint::kClassID, Orvel::CharacterJoint::kClassID,
                               Orvel::ConfigurableJoint::kClassID, ConstantForce::kClassID,
                               CharacterController::kClassID, TerrainCollider::kClassID,
                               Orvel::SpringJoint::kClassID, WheelCollider::kClassID};
    const int32_t classID = classes[data[0] % std::size(classes)];
    // Joints, the constant force and wheels act on a body: the object gets one, with a box, before they load.
    const bool needsBody = classID == Orvel::HingeJoint::kClassID || classID == Orvel::FixedJoint::kClassID ||
                           classID == Orvel::CharacterJoint::kClassID ||
                           classID == Orvel::ConfigurableJoint::kClassID || classID == ConstantForce::kClassID ||
                           classID == Orvel::SpringJoint::kClassID || classID == WheelCollider::kClassID;
    std::vector<UInt8> written;
    if (classID == PhysicsManager::kClassID)
    {
        ReadObjectFromMemory(*s_Manager, body, kNoTransferInstructionFlags);
        s_Manager->FinishLoad(0);
        WriteObjectToMemory(*s_Manager, written, kNoTransferInstructionFlags);
        return 0;
    }
    if (classID == PhysicMaterial::kClassID)
    {
        PhysicMaterial* material = Create<PhysicMaterial>();
        ReadObjectFromMemory(*material, body, kNoTransferInstructionFlags);
        material->FinishLoad(0);
        WriteObjectToMemory(*material, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(material);
        return 0;
    }
    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    Rigidbody* rigidbody = nullptr;
    BoxCollider* box = nullptr;
    if (needsBody)
    {
        rigidbody = Create<Rigidbody>();
        rigidbody->Reset();
        gameObject->AttachComponent(*rigidbody);
        box = Create<BoxCollider>();
        box->Reset();
        gameObject->AttachComponent(*box);
    }
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    // A joint that breaks is destroyed with the step's reports: it is found again by its ID afterwards.
    const int32_t componentID = component->GetInstanceID();
    ReadObjectFromMemory(*component, body, kNoTransferInstructionFlags);
    component->CheckConsistency();
    gameObject->AttachComponent(*component);
    if (needsBody)
        component->FinishLoad(0);
    Mesh* mesh = nullptr;
    if (classID == MeshCollider::kClassID)
    {
        // The same bytes read as a mesh, cooked through the collider (scaled below, so baked too).
        mesh = Create<Mesh>();
        ReadObjectFromMemory(*mesh, body, kNoTransferInstructionFlags);
        mesh->CheckConsistency();
        static_cast<MeshCollider*>(component)->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    }
    TerrainData* terrain = nullptr;
    if (classID == TerrainCollider::kClassID)
    {
        // 33 x 33 heights from the bytes, so the field and the rays see what was read.
        terrain = Create<TerrainData>();
        std::vector<int16_t> heights(33 * 33);
        for (size_t i = 0; i < heights.size(); ++i)
            heights[i] = static_cast<int16_t>(body.empty() ? 0 : (body[i % body.size()] * 128) % 32767);
        if (terrain->GetHeightmap().SetHeights(1, heights, Vector3f(3.0f, 50.0f, 3.0f)))
        {
            std::vector<int32_t> computed;
            terrain->GetHeightmap().RecomputeStalePatches(computed);
        }
        static_cast<TerrainCollider*>(component)->SetTerrainData(PPtr<TerrainData>(terrain->GetInstanceID()));
    }
    if (classID == Rigidbody::kClassID)
    {
        box = Create<BoxCollider>();
        box->Reset();
        gameObject->AttachComponent(*box);
    }
    transform->SetLocalScale(Vector3f(2.0f, -1.0f, 0.5f));
    if (classID == ConstantForce::kClassID)
        static_cast<ConstantForce*>(component)->FixedUpdate();
    s_Manager->FixedUpdate();
    s_Manager->FixedUpdate();
    s_Manager->Update();
    RaycastHit hit;
    s_Manager->Raycast(Ray(Vector3f(0.0f, 100.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f)), hit, INFINITY, -1);
    s_Manager->RaycastAll(Ray(Vector3f(-100.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)), INFINITY, -1);
    // The terrain goes first: the collider lets go of its field while it lives on.
    if (terrain != nullptr)
    {
        DeleteObjectImmediately(terrain);
        s_Manager->Raycast(Ray(Vector3f(10.0f, 100.0f, 10.0f), Vector3f(0.0f, -1.0f, 0.0f)), hit, INFINITY, -1);
    }
    if (Object::FindLoadedObject(componentID) != component)
        component = nullptr;
    if (component != nullptr)
        WriteObjectToMemory(*component, written, kNoTransferInstructionFlags);
    for (Object* object : {static_cast<Object*>(component), static_cast<Object*>(box), static_cast<Object*>(rigidbody),
                           static_cast<Object*>(transform)})
        if (object != nullptr)
            DeleteObjectImmediately(object);
    DeleteObjectImmediately(gameObject);
    if (mesh != nullptr)
        DeleteObjectImmediately(mesh);
    return 0;
}

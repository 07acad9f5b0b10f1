// libFuzzer target over what the 2D physics classes read from outside: the first byte picks the 2D settings, a
// 2D material, a box, circle, edge or polygon collider, a 2D rigid body or a 2D joint; the rest is its body as
// stored. A joint is read onto a game object that already has a body and a box, so its Box2D joint is made.
// Components are attached to a live game object (so fixtures and bodies are built from what was read), the
// world is stepped and queried, and everything is written back and destroyed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

Physics2DSettings* s_Settings = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    TimeManager* time = Create<TimeManager>();
    time->Reset();
    SetGlobalManager(kTimeManager, time);
    s_Settings = Create<Physics2DSettings>();
    s_Settings->Reset();
    SetGlobalManager(kPhysics2DSettings, s_Settings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const int32_t classes[] = {Physics2DSettings::kClassID, PhysicsMaterial2D::kClassID, BoxCollider2D::kClassID,
                               CircleCollider2D::kClassID,  EdgeCollider2D::kClassID,    PolygonCollider2D::kClassID,
                               Rigidbody2D::kClassID,       SpringJoint2D::kClassID,     DistanceJoint2D::kClassID,
                               HingeJoint2D::kClassID,      SliderJoint2D::kClassID,     WheelJoint2D::kClassID};
    const int32_t classID = classes[data[0] % 12];
    const bool joint = Object::IsDerivedFrom(classID, Joint2D::kClassID);
    std::vector<UInt8> written;
    if (classID == Physics2DSettings::kClassID)
    {
        ReadObjectFromMemory(*s_Settings, body, kNoTransferInstructionFlags);
        s_Settings->CheckConsistency();
        s_Settings->FinishLoad(0);
        WriteObjectToMemory(*s_Settings, written, kNoTransferInstructionFlags);
        s_Settings->Reset();
        return 0;
    }
    if (classID == PhysicsMaterial2D::kClassID)
    {
        PhysicsMaterial2D* material = Create<PhysicsMaterial2D>();
        ReadObjectFromMemory(*material, body, kNoTransferInstructionFlags);
        material->CheckConsistency();
        WriteObjectToMemory(*material, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(material);
        return 0;
    }
    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    Rigidbody2D* jointBody = nullptr;
    if (joint)
    {
        jointBody = Create<Rigidbody2D>();
        jointBody->Reset();
        gameObject->AttachComponent(*jointBody);
    }
    Component* component =
        static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*component, body, kNoTransferInstructionFlags);
    component->CheckConsistency();
    gameObject->AttachComponent(*component);
    BoxCollider2D* box = nullptr;
    if (classID == Rigidbody2D::kClassID || joint)
    {
        box = Create<BoxCollider2D>();
        box->Reset();
        gameObject->AttachComponent(*box);
    }
    transform->SetLocalScale(Vector3f(2.0f, -1.0f, 0.5f));
    GetPhysics2DManager()->Physics2DFixedStep();
    GetPhysics2DManager()->Physics2DInterpolate();
    RaycastHit2D hits[2];
    Physics2D::Raycast(Vector2f(0.0f, 100.0f), Vector2f(0.0f, -1.0f), -1, hits, 2, INFINITY, -INFINITY, INFINITY);
    Physics2D::GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f), -1, hits, 2, INFINITY);
    Physics2D::OverlapPoint(Vector2f(0.1f, 0.1f), -1, -INFINITY, INFINITY);
    WriteObjectToMemory(*component, written, kNoTransferInstructionFlags);
    for (Object* object : {static_cast<Object*>(box), static_cast<Object*>(component), static_cast<Object*>(jointBody),
                           static_cast<Object*>(transform)})
        if (object != nullptr)
            DeleteObjectImmediately(object);
    DeleteObjectImmediately(gameObject);
    return 0;
}

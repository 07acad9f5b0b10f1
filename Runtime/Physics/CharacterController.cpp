#include "Runtime/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Physics/CharacterControllerKit.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
// The controller library allocates from the plain C heap, 16-byte aligned as the kit expects.
class ControllerManagerAllocator : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void free(void* memory) override { std::free(memory); }
};

struct ControllerHitRecord
{
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

// Collects the shapes a move touched for the scripts that listen; the messages go out after the move.
class ControllerHitReport : public physics::UserControllerHitReport
{
public:
    physics::ControllerAction onShapeHit(const physics::ControllerShapeHit& hit) override
    {
        auto* controller = hit.controller != nullptr ? static_cast<CharacterController*>(hit.controller->getUserData())
                                                     : nullptr;
        GameObject* gameObject = controller != nullptr ? controller->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr || hit.shape == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
            return physics::kActionNone;
        const Vector3f point(static_cast<float>(hit.worldPos.x), static_cast<float>(hit.worldPos.y),
                             static_cast<float>(hit.worldPos.z));
        records.push_back(ControllerHitRecord{static_cast<Collider*>(hit.shape->userData), point,
                                              Vector3f(hit.worldNormal.x, hit.worldNormal.y, hit.worldNormal.z),
                                              Vector3f(hit.dir.x, hit.dir.y, hit.dir.z), hit.length});
        return physics::kActionNone;
    }
    physics::ControllerAction onControllerHit(const physics::ControllersHit&) override { return physics::kActionNone; }

    std::vector<ControllerHitRecord> records;
};

struct ControllerManagerHolder
{
    physics::ControllerManager* manager = nullptr;
    ControllerManagerAllocator* allocator = nullptr;
};

ControllerManagerHolder* s_Manager = nullptr;
ControllerHitReport s_HitReport;

physics::ControllerManager* GetControllerManager() { return s_Manager != nullptr ? s_Manager->manager : nullptr; }

Transform* TransformOf(Collider& collider)
{
    GameObject* gameObject = collider.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

physics::ExtendedVec3 Extended(const Vector3f& v) { return physics::ExtendedVec3{v.x, v.y, v.z}; }

// A reference field of the hit object takes the wrapper through a reference, so that the counts stay right.
void StoreField(ScriptingObjectRef& object, ScriptingClassPtr klass, const char* name, const void* value, size_t size,
                bool isReference)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(klass, name);
    if (field == nullptr)
    {
        ErrorString((std::string("The script controller hit has no field ") + name).c_str());
        return;
    }
    char* slot = reinterpret_cast<char*>(object.Get()) + ScriptingFieldGetOffset(field);
    if (isReference)
        *reinterpret_cast<ScriptingObjectRef*>(slot) = ScriptingObjectRef(*static_cast<const ScriptingObjectPtr*>(value));
    else
        std::memcpy(slot, value, size);
}

ScriptingObjectRef ConvertControllerHit(CharacterController& controller, const ControllerHitRecord& record)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().controllerColliderHit : nullptr;
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectRef hit = NewScriptingObject(klass);
    if (hit == nullptr)
        return nullptr;
    const ScriptingObjectPtr self = GetOrCreateScriptWrapper(&controller);
    const ScriptingObjectPtr other = GetOrCreateScriptWrapper(record.collider);
    const int32_t push = 0;
    StoreField(hit, klass, "m_Controller", &self, 0, true);
    StoreField(hit, klass, "m_Collider", &other, 0, true);
    StoreField(hit, klass, "m_Point", &record.point, sizeof(Vector3f), false);
    StoreField(hit, klass, "m_Normal", &record.normal, sizeof(Vector3f), false);
    StoreField(hit, klass, "m_MoveDirection", &record.moveDirection, sizeof(Vector3f), false);
    StoreField(hit, klass, "m_MoveLength", &record.moveLength, sizeof(float), false);
    StoreField(hit, klass, "m_Push", &push, sizeof(int32_t), false);
    return hit;
}
} // namespace

CharacterController::CharacterController(MemLabelId label, ObjectCreationMode mode)
    : Collider(label, mode), m_Controller(nullptr), m_MinMoveDistance(0.0f), m_SkinWidth(0.08f), m_SlopeLimit(45.0f),
      m_StepOffset(0.3f), m_Height(2.0f), m_Radius(0.3f), m_Center(0.0f, 0.0f, 0.0f), m_DetectCollisions(true),
      m_WritingTransform(false), m_FallSpeed(0.0f), m_Velocity(0.0f, 0.0f, 0.0f), m_CollisionFlags(0)
{
}

CharacterController::~CharacterController() { CharacterController::Cleanup(); }

void CharacterController::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin,
                           [](Object* receiver, int32_t, MessageData& data) {
                               if (data.data.pointer != nullptr)
                                   static_cast<CharacterController*>(receiver)->OnAnimatorMove(
                                       *static_cast<AnimatorMoveData*>(data.data.pointer));
                           },
                           0);
}

void CharacterController::CreateManager()
{
    if (s_Manager != nullptr)
        return;
    s_Manager = ORVEL_NEW(ControllerManagerHolder, kMemPhysics)();
    s_Manager->allocator = ORVEL_NEW(ControllerManagerAllocator, kMemPhysics)();
    s_Manager->manager = physics::ControllerManager::create(s_Manager->allocator);
}

void CharacterController::DestroyManager()
{
    if (s_Manager == nullptr)
        return;
    physics::ControllerManager::release(s_Manager->manager);
    ORVEL_DELETE(s_Manager->allocator, kMemPhysics);
    ORVEL_DELETE(s_Manager, kMemPhysics);
    s_Manager = nullptr;
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
    m_Center = Vector3f::zero;
}

void CharacterController::SmartReset()
{
    GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::FinishLoad(int32_t mode)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        CreateShape(nullptr);
    Collider::FinishLoad(mode);
}

void CharacterController::GetScaledRadiusAndHeight(float& radius, float& height)
{
    Transform* transform = TransformOf(*this);
    const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f::one;
    // fmaxf: a NaN size takes the minimum.
    radius = std::fmax(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-5f);
    height = std::fmax(std::fmax(std::fabs(m_Height * scale.y), 1e-5f) - 2.0f * radius, 1e-5f);
}

void CharacterController::CreateShape(Rigidbody*)
{
    physics::Scene* scene = GetDynamicsScene();
    physics::ControllerManager* manager = GetControllerManager();
    Transform* transform = TransformOf(*this);
    if (scene == nullptr || manager == nullptr || transform == nullptr)
        return;
    physics::CapsuleControllerDesc desc;
    desc.position = Extended(transform->TransformPoint(m_Center));
    desc.upDirection = 1;
    const float cosine = std::cos(m_SlopeLimit / 360.0f * 2.0f * 3.1415927f);
    desc.slopeLimit = cosine < 0.0f ? 0.0f : cosine;
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &s_HitReport;
    desc.interactionFlag = 2;
    desc.userData = this;
    GetScaledRadiusAndHeight(desc.radius, desc.height);
    desc.climbingMode = 1;
    Cleanup();
    m_Controller = manager->createController(*scene, desc);
    if (m_Controller == nullptr)
        return;
    m_Shape = m_Controller->getActor()->getShapes()[0];
    m_Shape->userData = this;
    m_Shape->setGroup(static_cast<uint16_t>(GetGameObjectPtr()->GetLayer()));
    m_Controller->setCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller != nullptr)
        if (physics::ControllerManager* manager = GetControllerManager())
            manager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::RefreshShapeSize()
{
    if (m_Controller == nullptr)
        return;
    float radius, height;
    GetScaledRadiusAndHeight(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    RefreshShapeSize();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    RefreshShapeSize();
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller != nullptr)
        m_Controller->setCollision(detect);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ErrorStringObject("A Character Controller cannot be a trigger.", GetInstanceID());
    m_IsTrigger = false;
}

AABB CharacterController::GetBounds()
{
    Transform* transform = TransformOf(*this);
    if (m_Controller == nullptr || transform == nullptr)
        return Collider::GetBounds();
    const Vector3f c = transform->TransformPoint(m_Center);
    const float r = m_Controller->getRadius();
    return AABB(c, Vector3f(r, m_Controller->getHeight() * 0.5f + r, r));
}

void CharacterController::TransformChanged(uint32_t changeMask)
{
    Transform* transform = TransformOf(*this);
    if (m_Controller == nullptr || m_WritingTransform || transform == nullptr)
        return;
    if ((changeMask & Orvel::kScaleChanged) != 0)
        RefreshShapeSize();
    if ((changeMask & Orvel::kPositionChanged) != 0)
    {
        m_Controller->setPosition(Extended(transform->TransformPoint(m_Center)));
        m_FallSpeed = 0.0f;
    }
}

uint32_t CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const physics::ExtendedVec3 old = m_Controller->getPosition();
    m_Controller->reportSceneChanged();
    PhysicsManager* physicsManager = GetPhysicsManager();
    GameObject* gameObject = GetGameObjectPtr();
    const uint32_t groups = physicsManager != nullptr && gameObject != nullptr
                                ? physicsManager->GetLayerCollisionRow(static_cast<int32_t>(gameObject->GetLayer()))
                                : 0xffffffffu;
    s_HitReport.records.clear();
    const uint32_t flags = m_Controller->move(physics::Vec3{displacement.x, displacement.y, displacement.z}, groups,
                                              m_MinMoveDistance, 1.0f);

    // Handlers may destroy objects, this one included: destruction waits until the messages are out.
    const bool blocked = GetImmediateDestroyBlocked();
    SetImmediateDestroyBlocked(true);
    std::vector<ControllerHitRecord> records;
    records.swap(s_HitReport.records);
    const PPtr<CharacterController> self(this);
    for (const ControllerHitRecord& record : records)
    {
        GameObject* owner = GetGameObjectPtr();
        if (owner != nullptr)
        {
            MessageData data;
            data.type = MessageIdentifier::kScriptObjectParameter;
            ScriptingObjectRef hit = ConvertControllerHit(*this, record);
            data.scriptObject = hit.Get();
            owner->SendMessage(kOnControllerColliderHit, data);
        }
        if (m_Controller == nullptr)
        {
            SetImmediateDestroyBlocked(blocked);
            return flags;
        }
    }
    SetImmediateDestroyBlocked(blocked);

    m_CollisionFlags = flags;
    if ((flags & physics::kCollisionDown) != 0 && m_FallSpeed < 0.0f)
        m_FallSpeed = 0.0f;
    const physics::ExtendedVec3& now = m_Controller->getFilteredPosition();
    const Vector3f position(static_cast<float>(now.x), static_cast<float>(now.y), static_cast<float>(now.z));
    const Vector3f before(static_cast<float>(old.x), static_cast<float>(old.y), static_cast<float>(old.z));
    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A step that is not positive has no speed to show.
    m_Velocity = dt > 0.0f && time != nullptr ? (position - before) * time->GetInvDeltaTime() : Vector3f::zero;
    if (Transform* transform = TransformOf(*this))
    {
        m_WritingTransform = true;
        transform->SetPosition(transform->GetPosition() + (position - transform->TransformPoint(m_Center)));
        m_WritingTransform = false;
    }
    return flags;
}

void CharacterController::OnAnimatorMove(AnimatorMoveData& data)
{
    if (!m_Enabled)
        return;
    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    PhysicsManager* physicsManager = GetPhysicsManager();
    const float gravity = physicsManager != nullptr ? physicsManager->GetGravity().y : -9.81f;
    m_FallSpeed += dt * gravity;
    const float w = std::clamp(data.gravityWeight, 0.0f, 1.0f);
    Vector3f displacement = data.deltaPosition;
    displacement.y = dt * m_FallSpeed * w + data.deltaPosition.y * (1.0f - w);
    Move(displacement);
    if (Transform* transform = TransformOf(*this))
        transform->SetRotation(data.targetRotation);
    data.hasBeenHandled = 1;
}

IMPLEMENT_OBJECT_CLASS(CharacterController)
IMPLEMENT_OBJECT_SERIALIZE(CharacterController)

#include "Runtime/Physics/Collider.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";
const char* const kInvalidParameter = "Invalid parameter because it was infinity or nan.";

bool MatrixIsFinite(const Matrix4x4f& m)
{
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 4; column++)
            if (!std::isfinite(m.Get(row, column)))
                return false;
    return true;
}

physics::Pose PoseFromMatrix(const Matrix4x4f& m)
{
    const Quaternionf rotation = NormalizeSafe(MatrixToQuaternion(Matrix3x3f(m)));
    return ToKit(Vector3f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)), rotation);
}

// The relative matrix of a world pose against a body Transform, scales ignored.
Matrix4x4f RelativeTo(Transform& body, const Vector3f& position, const Quaternionf& rotation)
{
    Vector3f bodyPosition;
    Quaternionf bodyRotation;
    body.GetPositionAndRotation(bodyPosition, bodyRotation);
    const Quaternionf inverse = Conjugate(NormalizeSafe(bodyRotation));
    Matrix4x4f out;
    out.SetTR(RotateVectorByQuat(inverse, position - bodyPosition), inverse * rotation);
    return out;
}
} // namespace

Collider::Collider(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Shape(nullptr), m_IsTrigger(false), m_Enabled(true)
{
}

Collider::~Collider() { Collider::Cleanup(); }

void Collider::InitializeClass()
{
    RegisterMessageMethod<Collider, &Collider::OnLayersChanged>(kOnLayersChanged);
    RegisterMessageMethod<Collider, &Collider::ForceRecreate>(kForceRecreateCollider);
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<Collider*>(receiver)->OnTransformChangedMessage(data.data.intValue);
                           },
                           0);
}

bool Collider::IsActiveAndEnabled()
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive() && m_Enabled;
}

void Collider::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (!IsActiveAndEnabled())
    {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    GetShape();
}

void Collider::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

physics::Shape* Collider::GetShape()
{
    if (m_Shape == nullptr && IsActiveAndEnabled())
        CreateShape(nullptr);
    return m_Shape;
}

Rigidbody* Collider::GetRigidbody() const
{
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor().userData) : nullptr;
}

Rigidbody* Collider::FindRigidbody(Rigidbody* ignore)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        Rigidbody* body = owner != nullptr ? owner->QueryComponent<Rigidbody>() : nullptr;
        if (body != nullptr && body != ignore && owner->IsActive())
            return body;
    }
    return nullptr;
}

int32_t Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = m_Material.Get();
    return material != nullptr && material->GetMaterialIndex() > 0 ? material->GetMaterialIndex() : 0;
}

void Collider::CreateWithShape(physics::ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore)
{
    physics::Scene* scene = GetDynamicsScene();
    GameObject* gameObject = GetGameObjectPtr();
    if (scene == nullptr || gameObject == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.flags |= physics::kTriggerFlags;
        PhysicsManager* manager = GetPhysicsManager();
        if (manager == nullptr || !manager->GetRaycastsHitTriggers())
            desc.flags |= physics::kDisableRaycasting;
    }
    Rigidbody* body = FindRigidbody(ignore);
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = static_cast<uint16_t>(GetMaterialIndex() & 0xFFFF);
    desc.group = static_cast<uint16_t>(gameObject->GetLayer());
    if (!desc.IsValid())
    {
        ErrorStringObject(kIllegalParameters, GetInstanceID());
        return;
    }
    if (body == nullptr)
    {
        physics::ActorDesc actorDesc;
        actorDesc.shapes = &desc;
        actorDesc.shapeCount = 1;
        physics::Actor* actor = scene->createActor(actorDesc);
        if (actor == nullptr)
        {
            ErrorStringObject(kCouldNotCreateActor, GetInstanceID());
            return;
        }
        m_Shape = actor->getShapes()[0];
        SetShapeGlobalPose();
        MessageMaskChanged(gameObject->GetMessageMask());
        return;
    }
    if (body->GetCollisionDetection() != 0)
    {
        if (body->GetCollisionDetection() == 2)
            desc.flags |= physics::kDynamicDynamicCCD;
        desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
    }
    body->Create(true);
    physics::Actor* actor = body->GetActor();
    if (actor == nullptr)
    {
        if (desc.ccdSkeleton != nullptr)
            GetPhysicsSDK()->releaseCCDSkeleton(*desc.ccdSkeleton);
        ErrorStringObject(kCouldNotCreateActor, GetInstanceID());
        return;
    }
    Matrix4x4f relative;
    Transform* own = gameObject->GetTransform();
    Transform* bodyTransform = body->GetGameObjectPtr() != nullptr ? body->GetGameObjectPtr()->GetTransform() : nullptr;
    if (own != nullptr && bodyTransform != nullptr && ComputeRelativePose(*own, *bodyTransform, relative))
    {
        desc.localPose = PoseFromMatrix(relative);
        m_Shape = actor->createShape(desc);
        if (m_Shape == nullptr)
            ErrorStringObject(kIllegalParameters, GetInstanceID());
    }
    if (m_Shape == nullptr && desc.ccdSkeleton != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*desc.ccdSkeleton);
    if (!m_IsTrigger)
        actor->updateMassFromShapes(0.0f, body->GetMass());
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    physics::CCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
    physics::Actor& actor = m_Shape->getActor();
    if (actor.userData != nullptr)
        actor.releaseShape(*m_Shape);
    else
        actor.getScene().releaseActor(actor);
    if (skeleton != nullptr && GetPhysicsSDK() != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*skeleton);
    m_Shape = nullptr;
}

void Collider::RecreateShape()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    CreateShape(nullptr);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    Cleanup();
    GetShape();
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManager();
    const bool hitTriggers = manager != nullptr && manager->GetRaycastsHitTriggers();
    m_Shape->setFlag(physics::kTriggerFlags, trigger);
    m_Shape->setFlag(physics::kDisableRaycasting, trigger && !hitTriggers);
    UpdateMassDistribution();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
        ErrorStringObject((std::string("Setting the Material property is not supported for Colliders of type ") +
                           GetClassName() + ".")
                              .c_str(),
                          GetInstanceID());
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(static_cast<uint16_t>(GetMaterialIndex() & 0xFFFF));
}

void Collider::MessageMaskChanged(uint32_t combinedMask)
{
    if (m_Shape == nullptr || GetRigidbody() != nullptr)
        return;
    m_Shape->getActor().setGroup((combinedMask & 1u) != 0 ? 2 : ((combinedMask & 2u) != 0 ? 1 : 0));
}

void Collider::TransformChanged(uint32_t changeMask)
{
    if (m_Shape != nullptr && (changeMask & Orvel::kParentChanged) != 0 && GetRigidbody() != FindRigidbody(nullptr))
        RecreateShape();
}

// What a box or capsule does after the base: follow its body (pose, mass) or the world, and its scale.
void Collider::FollowTransformOfSizedShape(uint32_t changeMask)
{
    if (m_Shape == nullptr)
        return;
    Rigidbody* body = GetRigidbody();
    GameObject* gameObject = GetGameObjectPtr();
    if (body != nullptr)
    {
        GameObject* bodyObject = body->GetGameObjectPtr();
        Matrix4x4f relative;
        if (gameObject != nullptr && bodyObject != nullptr &&
            ComputeRelativePose(*gameObject->GetTransform(), *bodyObject->GetTransform(), relative))
            SetLocalPoseFromMatrix(relative);
        if (bodyObject != gameObject || (changeMask & (Orvel::kScaleChanged | kCenterChanged)) != 0)
            UpdateMassDistribution();
    }
    else
        SetShapeGlobalPose();
    if ((changeMask & Orvel::kScaleChanged) != 0)
        RefreshShapeSize();
}

bool Collider::ComputeRelativePose(Transform& own, Transform& body, Matrix4x4f& out)
{
    if (&own == &body)
    {
        out.SetIdentity();
        return true;
    }
    Vector3f position;
    Quaternionf rotation;
    own.GetPositionAndRotation(position, rotation);
    out = RelativeTo(body, position, rotation);
    if (!MatrixIsFinite(out))
    {
        ErrorString(kInvalidParameter);
        return false;
    }
    return true;
}

bool Collider::ComputeRelativePoseWithCenter(Transform& own, Transform& body, const Vector3f& center,
                                             Matrix4x4f& out)
{
    out = RelativeTo(body, own.TransformPoint(center), own.GetRotation());
    if (!MatrixIsFinite(out))
    {
        ErrorString(kInvalidParameter);
        return false;
    }
    return true;
}

bool Collider::RelativePoseOfWorldPose(Transform& body, const Vector3f& position, const Quaternionf& rotation,
                                       Matrix4x4f& out)
{
    out = RelativeTo(body, position, rotation);
    if (!MatrixIsFinite(out))
    {
        ErrorString(kInvalidParameter);
        return false;
    }
    return true;
}

void Collider::MoveStaticActorTo(const Vector3f& position, const Quaternionf& rotation)
{
    if (m_Shape == nullptr)
        return;
    if (!PoseIsFinite(position, rotation))
    {
        ErrorString(kInvalidParameter);
        return;
    }
    m_Shape->getActor().setGlobalPosition(ToKit(position));
    m_Shape->getActor().setGlobalOrientation(ToKit(rotation));
}

void Collider::SetLocalPoseFromMatrix(const Matrix4x4f& matrix)
{
    if (m_Shape != nullptr)
        m_Shape->setLocalPose(PoseFromMatrix(matrix));
}

void Collider::SetShapeGlobalPose()
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (m_Shape == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const physics::Pose pose = ToKit(position, rotation);
    if (physics::IsFinite(pose))
        m_Shape->setGlobalPose(pose);
    else
        ErrorString(kInvalidParameter);
}

void Collider::SetShapeGlobalPoseWithCenter(const Vector3f& center)
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (m_Shape == nullptr || transform == nullptr)
        return;
    const physics::Pose pose = ToKit(transform->TransformPoint(center), transform->GetRotation());
    if (physics::IsFinite(pose))
        m_Shape->setGlobalPose(pose);
    else
        ErrorString(kInvalidParameter);
}

physics::CCDSkeleton* Collider::CreateCCDSkeleton(float) { return nullptr; }

void Collider::UpdateMassDistribution()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}

void Collider::RefreshCCDSkeleton()
{
    Rigidbody* body = GetRigidbody();
    if (m_Shape == nullptr || body == nullptr || body->GetCollisionDetection() == 0)
        return;
    physics::CCDSkeleton* old = m_Shape->getCCDSkeleton();
    m_Shape->setCCDSkeleton(CreateCCDSkeleton(0.5f));
    if (old != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*old);
}

AABB Collider::GetBounds()
{
    if (m_Shape != nullptr)
    {
        physics::Vec3 min, max;
        m_Shape->getWorldBounds(min, max);
        const Vector3f lo = FromKit(min), hi = FromKit(max);
        return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return AABB(transform != nullptr ? transform->GetPosition() : Vector3f::zero, Vector3f::zero);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    if (m_Shape == nullptr)
        return false;
    if (maxDistance == INFINITY)
        maxDistance = FLT_MAX;
    if (!(maxDistance > 0.0f))
        return false;
    physics::RaycastHit kitHit;
    if (!m_Shape->raycast(ToKit(ray.m_Origin), ToKit(ray.m_Direction), maxDistance, kitHit))
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

void Collider::RecreateIgnoring(Rigidbody* body)
{
    if (IsActiveAndEnabled())
        CreateShape(body);
}

void Collider::OnLayersChanged()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape != nullptr && gameObject != nullptr)
        m_Shape->setGroup(static_cast<uint16_t>(gameObject->GetLayer()));
}

void Collider::ForceRecreate()
{
    if (IsActiveAndEnabled())
        CreateShape(nullptr);
}

// The manager's own pose writes are not user moves.
void Collider::OnTransformChangedMessage(int32_t changeMask)
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    TransformChanged(static_cast<uint32_t>(changeMask));
}

IMPLEMENT_OBJECT_CLASS(Collider)
IMPLEMENT_OBJECT_SERIALIZE(Collider)

namespace
{
// A field of a script class by name; null (logged once per conversion) when the class lacks it.
char* FieldAddress(void* base, ScriptingClassPtr klass, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(klass, name);
    if (field == nullptr)
    {
        ErrorString((std::string("The script collision has no field ") + name).c_str());
        return nullptr;
    }
    return static_cast<char*>(base) + ScriptingFieldGetOffset(field);
}

void StoreVector(char* slot, const Vector3f& value)
{
    if (slot != nullptr)
        memcpy(slot, &value, sizeof(Vector3f));
}

// A reference slot takes the object's wrapper through a reference, so that the counts stay right.
void StoreWrapper(char* slot, Object* object)
{
    if (slot != nullptr)
        *reinterpret_cast<ScriptingObjectRef*>(slot) = GetOrCreateScriptWrapper(object);
}
} // namespace

ScriptingObjectRef Collider::ConvertCollision(const ContactRecord& record)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr collisionClass = manager != nullptr ? manager->GetCommonClasses().collision : nullptr;
    ScriptingClassPtr pointClass = manager != nullptr ? manager->GetCommonClasses().contactPoint : nullptr;
    if (collisionClass == nullptr || pointClass == nullptr)
        return nullptr;
    ScriptingObjectRef collision = NewScriptingObject(collisionClass);
    if (collision == nullptr)
        return nullptr;
    // The receiver is side `flipped`; the collision describes the other side.
    const int self = record.flipped != 0 ? 1 : 0;
    const int other = 1 - self;
    const Vector3f relative = self == 0 ? -record.relativeVelocity : record.relativeVelocity;
    StoreVector(FieldAddress(collision.Get(), collisionClass, "m_RelativeVelocity"), relative);
    StoreWrapper(FieldAddress(collision.Get(), collisionClass, "m_Rigidbody"), record.bodies[other]);
    StoreWrapper(FieldAddress(collision.Get(), collisionClass, "m_Collider"), record.colliders[other]);
    managed::Ref<System::Array> contacts = managed::NewArray(pointClass, static_cast<int32_t>(record.points.size()));
    if (contacts == nullptr)
        return collision;
    ScriptingFieldPtr point = ScriptingClassGetFieldFromName(pointClass, "m_Point");
    ScriptingFieldPtr normal = ScriptingClassGetFieldFromName(pointClass, "m_Normal");
    ScriptingFieldPtr thisCollider = ScriptingClassGetFieldFromName(pointClass, "m_ThisCollider");
    ScriptingFieldPtr otherCollider = ScriptingClassGetFieldFromName(pointClass, "m_OtherCollider");
    if (point == nullptr || normal == nullptr || thisCollider == nullptr || otherCollider == nullptr)
    {
        ErrorString("The script contact point lacks one of its fields");
        return collision;
    }
    // Field offsets of a value type count the header a boxed one would have; array elements have none.
    const int32_t header = ScriptingClassIsValueType(pointClass) ? static_cast<int32_t>(managed::kObjectHeaderSize) : 0;
    for (size_t i = 0; i < record.points.size(); i++)
    {
        const ContactPointRecord& contact = record.points[i];
        char* element = static_cast<char*>(contacts->ElementAddress(static_cast<int32_t>(i))) - header;
        StoreVector(element + ScriptingFieldGetOffset(point), contact.position);
        StoreVector(element + ScriptingFieldGetOffset(normal), self == 0 ? contact.normal : -contact.normal);
        StoreWrapper(element + ScriptingFieldGetOffset(thisCollider), contact.colliders[self]);
        StoreWrapper(element + ScriptingFieldGetOffset(otherCollider), contact.colliders[other]);
    }
    if (char* slot = FieldAddress(collision.Get(), collisionClass, "m_Contacts"))
        *reinterpret_cast<ScriptingObjectRef*>(slot) = ScriptingObjectRef(std::move(contacts));
    return collision;
}

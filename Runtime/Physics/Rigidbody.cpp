#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{

// One step below the float nearest to 0.4: the counter every wake-up of a body uses.
const float kWakeCounter = std::bit_cast<float>(0x3ECCCCCCu);

// Row-major rotation matrix of a quaternion, as the kit's orientation calls take it.
void RotationRows(const Quaternionf& rotation, float rows[9])
{
    Matrix3x3f m;
    QuaternionToMatrix3x3f(NormalizeSafe(rotation), m);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            rows[3 * r + c] = m.Get(r, c);
}

// The colliders owning the actor's shapes, on the stack up to 248 of them.
template <class Visit>
void ForEachShapeCollider(physics::Actor& actor, Visit visit)
{
    constexpr int32_t kStackColliders = 248;
    const int32_t count = actor.getNbShapes();
    Collider* stackColliders[kStackColliders];
    std::vector<Collider*, StlAllocator<Collider*, kMemTempAlloc>> heapColliders;
    Collider** colliders = stackColliders;
    if (count > kStackColliders)
    {
        heapColliders.resize(size_t(count));
        colliders = heapColliders.data();
    }
    int32_t found = 0;
    for (int32_t i = 0; i < count; i++)
        if (Collider* collider = static_cast<Collider*>(actor.getShapes()[i]->userData))
            colliders[found++] = collider;
    visit(colliders, found);
}
} // namespace

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Actor(nullptr), m_Mass(1.0f), m_Drag(0.0f), m_AngularDrag(0.05f),
      m_InDynamicsScene(false), m_AutomaticMassDistribution(true), m_UseGravity(true), m_IsKinematic(false),
      m_Constraints(0), m_CollisionDetection(0), m_AppliedCollisionDetection(0), m_Interpolate(0),
      m_TransformDriven(0), m_Interpolation(nullptr)
{
    m_DepthNode.owner = this;
}

Rigidbody::~Rigidbody()
{
    ReleaseActor(false);
    ReleaseInterpolationRecord();
    m_DepthNode.Unlink();
}

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<Rigidbody*>(receiver)->TransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin,
                           [](Object* receiver, int32_t, MessageData& data) {
                               if (data.data.pointer != nullptr)
                                   static_cast<Rigidbody*>(receiver)->OnAnimatorMove(
                                       *static_cast<AnimatorMoveData*>(data.data.pointer));
                           },
                           0);
}

void Rigidbody::Create(bool active)
{
    if (m_Actor != nullptr && m_InDynamicsScene == active)
        return;
    physics::Scene* scene = active ? GetDynamicsScene() : GetInactiveScene();
    if (scene == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManager();
    physics::BodyDesc body;
    body.massLocalPose = physics::Pose{};
    body.massSpaceInertia = physics::Vec3{};
    body.mass = 0.0f;
    body.wakeUpCounter = kWakeCounter;
    body.linearDamping = 0.0f;
    body.angularDamping = 0.05f;
    body.maxAngularVelocity = -1.0f;
    body.CCDMotionThreshold = 0.0f;
    body.flags = 0x900;
    body.sleepLinearVelocity = -1.0f;
    body.sleepAngularVelocity = -1.0f;
    body.solverIterationCount = manager != nullptr ? manager->GetSolverIterationCount() : 6;
    body.sleepEnergyThreshold = -1.0f;
    body.sleepDamping = 0.0f;
    body.contactReportThreshold = FLT_MAX;
    physics::Pose pose;
    if (m_Actor != nullptr)
    {
        m_Actor->saveBodyToDesc(body);
        pose = m_Actor->getGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        body.massSpaceInertia = physics::Vec3{1.0f, 1.0f, 1.0f};
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.flags |= (m_UseGravity ? 0u : physics::kDisableGravity) | (m_IsKinematic ? physics::kKinematic : 0u) |
                      m_Constraints;
    }
    physics::ActorDesc desc;
    desc.globalPose = pose;
    desc.body = &body;
    desc.userData = this;
    m_Actor = scene->createActor(desc);
    // A refused body (the layer reports why) leaves the component without an actor: its setters store, its
    // getters answer zero, and the next activation tries again.
    if (m_Actor == nullptr)
        ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                          "scene?",
                          GetInstanceID());
    m_InDynamicsScene = active && m_Actor != nullptr;
    if (m_InDynamicsScene)
        if (GameObject* gameObject = GetGameObjectPtr())
            MessageMaskChanged(gameObject->GetMessageMask());
    UpdateInterpolationRecord();
}

void Rigidbody::ReleaseActor(bool recreateColliders)
{
    if (m_Actor != nullptr)
    {
        ForEachShapeCollider(*m_Actor, [&](Collider** colliders, int32_t count) {
            for (int32_t i = 0; i < count; i++)
                colliders[i]->Cleanup();
            m_Actor->getScene().releaseActor(*m_Actor);
            m_Actor = nullptr;
            if (recreateColliders)
                for (int32_t i = 0; i < count; i++)
                    colliders[i]->RecreateIgnoring(this);
        });
        ReleaseInterpolationRecord();
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_DepthNode.Unlink();
}

// Mass and inertia from the shapes that have volume: triggers and raycast colliders carry none.
void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr || !m_AutomaticMassDistribution)
        return;
    bool counting = false;
    for (int32_t i = 0; i < m_Actor->getNbShapes() && !counting; i++)
    {
        const physics::Shape& shape = *m_Actor->getShapes()[i];
        const Object* owner = static_cast<const Object*>(shape.userData);
        counting = (shape.getFlags() & physics::kTriggerFlags) == 0 &&
                   (owner == nullptr || owner->GetClassID() != RaycastCollider::kClassID);
    }
    if (counting && m_Actor->updateMassFromShapes(0.0f, m_Mass))
        return;
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassOffsetLocalPosition(physics::Vec3{});
    m_Actor->setMassSpaceInertiaTensor(physics::Vec3{1.0f, 1.0f, 1.0f});
}

float Rigidbody::GetMass() const { return m_Actor != nullptr ? m_Actor->getMass() : 0.0f; }

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    m_AutomaticMassDistribution = false;
    if (m_Actor != nullptr)
        m_Actor->setCMassOffsetLocalPosition(ToKit(center));
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getCMassLocalPosition()) : Vector3f::zero;
}

void Rigidbody::SetMass(float mass)
{
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    if (m_AutomaticMassDistribution)
        UpdateMassDistribution();
    else
        m_Actor->setMass(mass);
}

void Rigidbody::SetPoseFromTransform()
{
    Transform* transform = PhysicsTransformOf(*this);
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_Actor->setGlobalPose(ToKit(position, rotation));
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        m_Actor->moveGlobalPose(ToKit(position, rotation));
        m_TransformDriven = 1;
    }
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr)
        return;
    if (kinematic)
        m_Actor->raiseBodyFlag(physics::kKinematic);
    else
        m_Actor->clearBodyFlag(physics::kKinematic);
    UpdateInterpolationRecord();
    m_TransformDriven = 0;
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_UseGravity = useGravity;
    if (m_Actor == nullptr)
        return;
    if (useGravity)
    {
        m_Actor->clearBodyFlag(physics::kDisableGravity);
        m_Actor->wakeUp(kWakeCounter);
    }
    else
        m_Actor->raiseBodyFlag(physics::kDisableGravity);
}

void Rigidbody::SetConstraints(uint32_t constraints)
{
    if (m_Actor != nullptr)
    {
        if ((m_Constraints & ~constraints) != 0)
            m_Actor->wakeUp(kWakeCounter);
        m_Actor->clearBodyFlag(physics::kFreezeFlags);
        m_Actor->raiseBodyFlag(constraints & physics::kFreezeFlags);
    }
    m_Constraints = constraints & physics::kFreezeFlags;
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    std::vector<Collider*> colliders;
    for (int32_t i = 0; i < m_Actor->getNbShapes(); i++)
        if (Collider* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
            colliders.push_back(collider);
    for (Collider* collider : colliders)
        collider->RecreateShape();
}

void Rigidbody::SetInterpolation(uint8_t mode)
{
    m_Interpolate = mode;
    UpdateInterpolationRecord();
}

void Rigidbody::UpdateInterpolationRecord()
{
    const bool wanted = m_Interpolate != 0 && m_InDynamicsScene && m_Actor != nullptr;
    PhysicsManager* manager = GetPhysicsManager();
    if (wanted && m_Interpolation == nullptr && manager != nullptr)
    {
        m_Interpolation = ORVEL_NEW(InterpolationRecord, kMemPhysics)();
        m_Interpolation->owner = this;
        m_Interpolation->link.owner = this;
        manager->AddInterpolation(*m_Interpolation);
    }
    else if (!wanted)
        ReleaseInterpolationRecord();
}

void Rigidbody::ReleaseInterpolationRecord()
{
    if (m_Interpolation == nullptr)
        return;
    m_Interpolation->link.Unlink();
    ORVEL_DELETE(m_Interpolation, kMemPhysics);
    m_Interpolation = nullptr;
}

void Rigidbody::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    Create(gameObject != nullptr && gameObject->IsActive());
    if ((mode & 1) == 0 && m_Actor != nullptr)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationRecord();
    if (gameObject != nullptr && gameObject->IsActive())
        SetPoseFromTransform();
    if (m_Actor == nullptr || !m_Actor->readBodyFlag(physics::kKinematic))
        m_TransformDriven = 0;
    Transform* transform = PhysicsTransformOf(*this);
    if ((mode & 8) != 0 && transform != nullptr)
    {
        MessageData none;
        transform->BroadcastMessage(kForceRecreateCollider, none);
    }
    m_DepthNode.Unlink();
    PhysicsManager* manager = GetPhysicsManager();
    if (m_InDynamicsScene && manager != nullptr && transform != nullptr)
        manager->SetRigidbodyDepth(transform->GetDepth(), m_DepthNode);
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that a NaN read from data becomes the minimum too.
    if (!(m_Mass >= 1e-7f))
        m_Mass = 1e-7f;
}

void Rigidbody::Reset()
{
    Super::Reset();
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        m_AngularDrag = 0.05f;
        m_Actor->setAngularDamping(0.05f);
        m_Drag = 0.0f;
        m_Actor->setLinearDamping(0.0f);
        SetConstraints(0);
        m_Actor->clearBodyFlag(physics::kKinematic);
        m_IsKinematic = false;
        UpdateInterpolationRecord();
        m_TransformDriven = 0;
        m_Actor->clearBodyFlag(physics::kDisableGravity);
        m_Actor->wakeUp(kWakeCounter);
        m_UseGravity = true;
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = 0;
    UpdateInterpolationRecord();
}

void Rigidbody::MessageMaskChanged(uint32_t combinedMask)
{
    if (m_Actor != nullptr)
        m_Actor->setGroup((combinedMask & 1u) != 0 ? 2 : ((combinedMask & 2u) != 0 ? 1 : 0));
}

void Rigidbody::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    if (operation != 3)
        Create(false);
    m_DepthNode.Unlink();
}

bool Rigidbody::IsSleeping() const { return m_Actor == nullptr || m_Actor->isSleeping(); }
Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPose().p) : Vector3f::zero;
}
Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPose().q) : Quaternionf();
}
void Rigidbody::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    if (m_Actor == nullptr)
    {
        position = Vector3f::zero;
        rotation = Quaternionf();
        return;
    }
    const physics::Pose pose = m_Actor->getGlobalPose();
    position = FromKit(pose.p);
    rotation = FromKit(pose.q);
}
Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f::zero;
}
Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f::zero;
}
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToKit(velocity));
}
void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToKit(velocity));
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        m_Actor->setGlobalPosition(ToKit(position));
        m_Actor->moveGlobalPosition(ToKit(position));
        m_TransformDriven = 0;
        return;
    }
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
    m_Actor->setGlobalPosition(ToKit(position));
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        m_Actor->setGlobalOrientation(ToKit(rotation));
        m_Actor->moveGlobalOrientation(ToKit(rotation));
        m_TransformDriven = 0;
        return;
    }
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
    m_Actor->setGlobalOrientation(ToKit(rotation));
}

void Rigidbody::AddForce(const Vector3f& force, int32_t mode)
{
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(physics::kKinematic))
        m_Actor->addForce(ToKit(force), mode, true);
}
void Rigidbody::AddRelativeForce(const Vector3f& force, int32_t mode)
{
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(physics::kKinematic))
        m_Actor->addLocalForce(ToKit(force), mode, true);
}
void Rigidbody::AddTorque(const Vector3f& torque, int32_t mode)
{
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(physics::kKinematic))
        m_Actor->addTorque(ToKit(torque), mode, true);
}
void Rigidbody::AddRelativeTorque(const Vector3f& torque, int32_t mode)
{
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(physics::kKinematic))
        m_Actor->addLocalTorque(ToKit(torque), mode, true);
}

// A kinematic body gets a target the next step carries it to (pushing what is in its way); a dynamic one is
// placed there. Either way the transform no longer drives the body.
void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        m_Actor->moveGlobalPosition(ToKit(position));
        m_TransformDriven = 0;
    }
    else
        m_Actor->setGlobalPosition(ToKit(position));
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    float rows[9];
    RotationRows(rotation, rows);
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        m_Actor->moveGlobalOrientationMatrix(rows);
        m_TransformDriven = 0;
    }
    else
        m_Actor->setGlobalOrientationMatrix(rows);
}

void Rigidbody::OnAnimatorMove(AnimatorMoveData& data)
{
    if (m_Actor == nullptr || data.hasBeenHandled != 0)
        return;
    if (m_Actor->readBodyFlag(physics::kKinematic))
    {
        SetPosition(GetPosition() + data.deltaPosition);
        SetRotation(data.targetRotation);
        data.hasBeenHandled = 1;
        return;
    }
    const float w = data.gravityWeight;
    PhysicsManager* manager = GetPhysicsManager();
    if (!m_Actor->readBodyFlag(physics::kDisableGravity) && manager != nullptr)
        m_Actor->addForce(ToKit(manager->GetGravity() * -(1.0f - w)), 0, true);
    // With no time step (time scale 0) there is no velocity to take from the motion; the turn still applies.
    TimeManager* time = GetTimeManager();
    const float step = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (step > 0.0f)
    {
        const Quaternionf q = GetRotation();
        const Quaternionf inverse = Conjugate(NormalizeSafe(q));
        const Vector3f a = RotateVectorByQuat(inverse, data.deltaPosition * (1.0f / step));
        const Vector3f v = RotateVectorByQuat(inverse, GetVelocity());
        const Vector3f local(a.x, w * v.y + (1.0f - w) * a.y, a.z);
        m_Actor->setLinearVelocity(ToKit(RotateVectorByQuat(q, local)));
    }
    MoveRotation(data.targetRotation);
    data.hasBeenHandled = 1;
}

void Rigidbody::TransformChanged(int32_t mask)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && !manager->GetRigidbodyTransformMessagesEnabled())
        return;
    const bool kinematic = m_Actor->readBodyFlag(physics::kKinematic);
    if (manager != nullptr && !manager->GetTransformMessagesEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    Transform* transform = PhysicsTransformOf(*this);
    if (transform == nullptr)
        return;
    enum Part
    {
        kNone,
        kFull,
        kRotation,
        kPosition
    };
    const Part part = ((mask & 1) != 0 && (mask & 2) != 0) || (mask & 8) != 0
                          ? kFull
                          : ((mask & 2) != 0 ? kRotation : ((mask & 1) != 0 ? kPosition : kNone));
    if (part == kNone)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const physics::Pose pose = ToKit(position, rotation);
    const bool place = !kinematic || (mask & 0x10) == 0;
    if (place)
    {
        if (part == kFull)
            m_Actor->setGlobalPose(pose);
        else if (part == kRotation)
            m_Actor->setGlobalOrientation(pose.q);
        else
            m_Actor->setGlobalPosition(pose.p);
    }
    if (kinematic)
    {
        if (part == kFull)
            m_Actor->moveGlobalPose(pose);
        else if (part == kRotation)
            m_Actor->moveGlobalOrientation(pose.q);
        else
            m_Actor->moveGlobalPosition(pose.p);
        m_TransformDriven = 1;
        return;
    }
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
}

IMPLEMENT_OBJECT_CLASS(Rigidbody)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
Transform* TransformOf(const Orvel::Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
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
    body.massSpaceInertia = physics::Vec3{1.0f, 1.0f, 1.0f};
    body.solverIterationCount = manager != nullptr ? manager->GetSolverIterationCount() : 6;
    physics::Pose pose;
    if (m_Actor != nullptr)
    {
        m_Actor->saveBodyToDesc(body);
        pose = m_Actor->getGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.flags = (m_UseGravity ? 0u : physics::kDisableGravity) | (m_IsKinematic ? physics::kKinematic : 0u) |
                     (m_Constraints & physics::kFreezeFlags);
    }
    physics::ActorDesc desc;
    desc.globalPose = pose;
    desc.body = &body;
    desc.userData = this;
    m_Actor = scene->createActor(desc);
    m_InDynamicsScene = active && m_Actor != nullptr;
    if (m_InDynamicsScene)
        if (GameObject* gameObject = GetGameObjectPtr())
            MessageMaskChanged(gameObject->GetMessageMask());
    UpdateInterpolationRecord();
}

void Rigidbody::ReleaseActor(bool recreateColliders)
{
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        for (int32_t i = 0; i < m_Actor->getNbShapes(); i++)
            if (Collider* collider = static_cast<Collider*>(m_Actor->getShapes()[i]->userData))
                colliders.push_back(collider);
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_Actor->getScene().releaseActor(*m_Actor);
        m_Actor = nullptr;
        if (recreateColliders)
            for (Collider* collider : colliders)
                collider->RecreateIgnoring(this);
        ReleaseInterpolationRecord();
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    m_DepthNode.Unlink();
}

void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr || !m_AutomaticMassDistribution)
        return;
    if (!m_Actor->updateMassFromShapes(0.0f, m_Mass))
    {
        m_Actor->setMass(m_Mass);
        m_Actor->setCMassOffsetLocalPosition(physics::Vec3{});
        m_Actor->setMassSpaceInertiaTensor(physics::Vec3{1.0f, 1.0f, 1.0f});
    }
}

float Rigidbody::GetMass() const { return m_Actor != nullptr ? m_Actor->getMass() : m_Mass; }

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
    Transform* transform = TransformOf(*this);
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
        m_Actor->wakeUp();
    }
    else
        m_Actor->raiseBodyFlag(physics::kDisableGravity);
}

void Rigidbody::SetConstraints(uint32_t constraints)
{
    if (m_Actor != nullptr)
    {
        if ((m_Constraints & ~constraints) != 0)
            m_Actor->wakeUp();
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
    Transform* transform = TransformOf(*this);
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
    m_Mass = 1.0f;
    m_Drag = 0.0f;
    m_AngularDrag = 0.05f;
    m_Constraints = 0;
    m_IsKinematic = false;
    m_UseGravity = true;
    m_CollisionDetection = 0;
    m_AppliedCollisionDetection = 0;
    m_Interpolate = 0;
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        m_Actor->setAngularDamping(0.05f);
        m_Actor->setLinearDamping(0.0f);
        m_Actor->clearBodyFlag(physics::kFreezeFlags | physics::kKinematic | physics::kDisableGravity);
        m_Actor->wakeUp();
    }
    UpdateInterpolationRecord();
    m_TransformDriven = 0;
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

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    physics::Pose pose = m_Actor->getGlobalPose();
    pose.p = ToKit(position);
    MoveToPose(pose);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr)
        return;
    physics::Pose pose = m_Actor->getGlobalPose();
    pose.q = ToKit(rotation);
    MoveToPose(pose);
}

// The step after this one writes the body's pose back to the transform: the transform no longer drives it.
void Rigidbody::MoveToPose(const physics::Pose& pose)
{
    if (m_Actor->readBodyFlag(physics::kKinematic))
        m_Actor->moveGlobalPose(pose);
    else
    {
        m_Actor->setGlobalPose(pose);
        m_Actor->wakeUp();
    }
    m_TransformDriven = 0;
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
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    physics::Pose pose = m_Actor->getGlobalPose();
    const bool full = ((mask & 1) != 0 && (mask & 2) != 0) || (mask & 8) != 0;
    if (full || (mask & 2) != 0)
        pose.q = ToKit(rotation);
    if (full || (mask & 1) != 0)
        pose.p = ToKit(position);
    if (!full && (mask & 3) == 0)
        return;
    if (kinematic)
    {
        if ((mask & 0x10) == 0)
            m_Actor->setGlobalPose(pose);
        m_Actor->moveGlobalPose(pose);
        m_TransformDriven = 1;
        return;
    }
    m_Actor->setGlobalPose(pose);
    if (m_Interpolation != nullptr)
        m_Interpolation->skip = 1;
}

IMPLEMENT_OBJECT_CLASS(Rigidbody)
IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)

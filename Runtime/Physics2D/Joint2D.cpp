#include "Runtime/Physics2D/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
bool IsActiveObject(const Orvel::Component* component)
{
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && gameObject->IsActive();
}

Vector2f LossyScaleOf(const Orvel::Component* component)
{
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return Vector2f(1.0f, 1.0f);
    const Vector3f scale = transform->GetApproxWorldScale();
    return Vector2f(scale.x, scale.y);
}
} // namespace

Joint2D::Joint2D(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_CollideConnected(false), m_Joint(nullptr), m_JointWorld(nullptr)
{
}

Joint2D::~Joint2D() { Joint2D::DestroyJoint(true); }

void Joint2D::Reset()
{
    Super::Reset();
    m_CollideConnected = false;
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
}

void Joint2D::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (mode == 0 || (mode & 4) != 0)
        Refresh(false);
}

void Joint2D::Deactivate(int32_t operation)
{
    DestroyJoint(operation == 2 || operation == 3);
    Super::Deactivate(operation);
}

void Joint2D::JoinManagers() { Refresh(false); }

void Joint2D::LeaveManagers() { DestroyJoint(false); }

void Joint2D::Refresh(bool forgetReferenceAngle)
{
    DestroyJoint(forgetReferenceAngle);
    if (IsActiveObject(this) && GetEnabled())
        CreateJoint();
}

void Joint2D::DestroyJoint(bool)
{
    if (m_Joint == nullptr)
        return;
    // A joint of a world that is gone went with it.
    if (b2World* world = GetPhysics2DWorld(); world != nullptr && world == m_JointWorld)
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
    m_JointWorld = nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_ConnectedRigidBody = PPtr<Rigidbody2D>(body);
    if (m_Joint != nullptr)
        Refresh(false);
}

Rigidbody2D* Joint2D::GetConnectedBody() const { return m_ConnectedRigidBody.Get(); }

bool Joint2D::FindBodies(Bodies& bodies, bool requireConnected)
{
    if (!IsActiveObject(this) || GetPhysics2DWorld() == nullptr)
        return false;
    Rigidbody2D* connected = m_ConnectedRigidBody.Get();
    if (connected != nullptr && !IsActiveObject(connected))
        return false;
    if (requireConnected && connected == nullptr)
        return false;
    GameObject* gameObject = GetGameObjectPtr();
    Rigidbody2D* own = gameObject->QueryComponentExact<Rigidbody2D>();
    // Without a body of its own the joint has nothing to hold: Box2D must never see a missing body.
    if (own == nullptr)
    {
        WarnCannotCreate();
        return false;
    }
    own->CreateBody();
    bodies.own = own->GetBody();
    if (connected != nullptr)
    {
        connected->CreateBody();
        bodies.connected = connected->GetBody();
        bodies.connectedRigidbody = connected;
    }
    else
        bodies.connected = GetPhysics2DGroundBody();
    return bodies.own != nullptr && bodies.connected != nullptr;
}

Vector2f Joint2D::OwnScale() const { return LossyScaleOf(this); }

Vector2f Joint2D::ScaleOf(const Rigidbody2D* body) { return body != nullptr ? LossyScaleOf(body) : Vector2f(1.0f, 1.0f); }

void Joint2D::WarnCannotCreate() const
{
    GameObject* gameObject = GetGameObjectPtr();
    const std::string text = std::string("Cannot create 2D joint on '") +
                             (gameObject != nullptr ? gameObject->GetName() : "") + "' as it connects to itself.\n";
    WarningStringObject(text.c_str(), GetInstanceID());
}

void Joint2D::AddJoint(b2JointDef& def, const Bodies& bodies)
{
    if (!IsActiveObject(this))
        return;
    if (bodies.own == bodies.connected)
    {
        WarnCannotCreate();
        return;
    }
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || world->IsLocked())
        return;
    def.bodyA = bodies.own;
    def.bodyB = bodies.connected;
    def.collideConnected = m_CollideConnected;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = world->CreateJoint(&def);
    m_JointWorld = world;
    bodies.own->SetAwake(true);
    bodies.connected->SetAwake(true);
}

AnchoredJoint2D::AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode)
    : Joint2D(label, mode), m_Anchor(0.0f, 0.0f), m_ConnectedAnchor(0.0f, 0.0f)
{
}

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f(0.0f, 0.0f);
    m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!std::isfinite(m_Anchor.x) || !std::isfinite(m_Anchor.y))
        m_Anchor = Vector2f(0.0f, 0.0f);
    if (!std::isfinite(m_ConnectedAnchor.x) || !std::isfinite(m_ConnectedAnchor.y))
        m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    if (m_Joint != nullptr)
        Refresh(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (m_Joint != nullptr)
        Refresh(false);
}

void AnchoredJoint2D::ScaledAnchors(const Bodies& bodies, float anchorA[2], float anchorB[2]) const
{
    const Vector2f own = OwnScale();
    const Vector2f connected = ScaleOf(bodies.connectedRigidbody);
    anchorA[0] = own.x * m_Anchor.x;
    anchorA[1] = own.y * m_Anchor.y;
    anchorB[0] = connected.x * m_ConnectedAnchor.x;
    anchorB[1] = connected.y * m_ConnectedAnchor.y;
}

IMPLEMENT_OBJECT_CLASS(Joint2D)
IMPLEMENT_OBJECT_SERIALIZE(Joint2D)
IMPLEMENT_OBJECT_CLASS(AnchoredJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(AnchoredJoint2D)

#include "Runtime/Physics2D/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

using Orvel::GameObject;
using Orvel::Transform;

Collider2D::Collider2D(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_IsTrigger(false), m_FixtureBody(nullptr), m_FixtureWorld(nullptr)
{
}

Collider2D::~Collider2D()
{
    // No record may outlive its collider, even one torn down without a deactivation; dropping them first also
    // keeps the contact ends below from looking at game objects that may already be gone.
    GetCollisionListener2D().RemoveColliderContacts(*this);
    DestroyFixtures();
}

void Collider2D::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<Collider2D*>(receiver)->TransformChanged(data.data.intValue);
                           },
                           0);
    RegisterMessageMethod<Collider2D, &Collider2D::LayersChanged>(kOnLayersChanged);
}

void Collider2D::Reset()
{
    Super::Reset();
    m_IsTrigger = false;
}

void Collider2D::Deactivate(int32_t operation)
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->ForgetIgnoredPairs(*this);
    DestroyFixtures();
    GetCollisionListener2D().RemoveColliderContacts(*this);
    Super::Deactivate(operation);
}

void Collider2D::JoinManagers() { CreateFixtures(nullptr); }

void Collider2D::LeaveManagers() { DestroyFixtures(); }

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    return m_FixtureBody != nullptr ? reinterpret_cast<Rigidbody2D*>(m_FixtureBody->GetUserData().pointer) : nullptr;
}

b2Body* Collider2D::FindBody(const Rigidbody2D* ignore, Rigidbody2D** owner)
{
    GameObject* gameObject = GetGameObjectPtr();
    Rigidbody2D* body = gameObject != nullptr ? Rigidbody2D::FindAttachedRigidbody(*gameObject, ignore) : nullptr;
    if (owner != nullptr)
        *owner = body;
    if (body != nullptr && body->GetBody() != nullptr)
        return body->GetBody();
    return GetPhysics2DGroundBody();
}

void Collider2D::CreateFixtures(const Rigidbody2D* ignore, bool markRecreated)
{
    DestroyFixtures(markRecreated);
    if (GetPhysics2DWorld() == nullptr)
        return;
    CreateShapes(ignore);
    if (Rigidbody2D* body = GetAttachedRigidbody())
        body->ApplyMassRule();
}

void Collider2D::DestroyFixtures(bool markRecreated)
{
    // Fixtures of a world that is gone went with it.
    b2Body* body = m_FixtureWorld == GetPhysics2DWorld() ? m_FixtureBody : nullptr;
    // Box2D ends the touching contacts inside DestroyFixture: the pairs are marked first, so those ends see it.
    if (body != nullptr && !m_Fixtures.empty())
        GetCollisionListener2D().MarkColliderContacts(*this, markRecreated ? kCollision2DRebuilt : kCollision2DDead);
    if (body != nullptr)
        for (b2Fixture* fixture : m_Fixtures)
            body->DestroyFixture(fixture);
    m_Fixtures.clear();
    m_FixtureBody = nullptr;
    if (body != nullptr)
        if (auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
            owner->ApplyMassRule();
}

void Collider2D::Recreate()
{
    if (IsAddedToManager())
        CreateFixtures(nullptr, true);
}

void Collider2D::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    for (b2Fixture* fixture : m_Fixtures)
        fixture->SetSensor(trigger);
}

bool Collider2D::BodyFrameTransform(b2Body& body, float matrix[6]) const
{
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    // Local point -> world (full matrix, scale included) -> the body's frame.
    const Matrix4x4f world = transform->GetLocalToWorldMatrix();
    const b2Transform frame = body.GetTransform();
    const float c = frame.q.c;
    const float s = frame.q.s;
    const float a = world.Get(0, 0), b = world.Get(0, 1), tx = world.Get(0, 3) - frame.p.x;
    const float d = world.Get(1, 0), e = world.Get(1, 1), ty = world.Get(1, 3) - frame.p.y;
    matrix[0] = c * a + s * d;
    matrix[1] = c * b + s * e;
    matrix[2] = c * tx + s * ty;
    matrix[3] = -s * a + c * d;
    matrix[4] = -s * b + c * e;
    matrix[5] = -s * tx + c * ty;
    for (int i = 0; i < 6; i++)
        if (!std::isfinite(matrix[i]))
            return false;
    return true;
}

void Collider2D::AddFixture(b2Body& body, const b2Shape& shape)
{
    Physics2DSettings* settings = GetPhysics2DSettings();
    PhysicsMaterial2D* material = m_Material.Get();
    if (material == nullptr && settings != nullptr)
        material = settings->GetDefaultMaterial();
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = material != nullptr ? material->friction : 0.4f;
    def.restitution = material != nullptr ? material->bounciness : 0.0f;
    def.restitutionThreshold = settings != nullptr ? settings->GetVelocityThreshold() : 1.0f;
    def.density = 1.0f;
    def.isSensor = m_IsTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Fixtures.push_back(body.CreateFixture(&def));
    m_FixtureBody = &body;
    m_FixtureWorld = body.GetWorld();
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    for (b2Fixture* fixture : m_Fixtures)
        if (fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::TransformChanged(uint32_t changeMask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    if (!IsAddedToManager())
        return;
    // A collider on its body's own game object moves with the body unless its scale changed.
    Rigidbody2D* body = GetAttachedRigidbody();
    const bool onBodyObject = body != nullptr && body->GetGameObjectPtr() == GetGameObjectPtr();
    if (onBodyObject && (changeMask & (Orvel::kScaleChanged | Orvel::kParentChanged)) == 0)
        return;
    CreateFixtures(nullptr, true);
}

void Collider2D::LayersChanged()
{
    for (b2Fixture* fixture : m_Fixtures)
        fixture->Refilter();
}

IMPLEMENT_OBJECT_CLASS(Collider2D)
IMPLEMENT_OBJECT_SERIALIZE(Collider2D)

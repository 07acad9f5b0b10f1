#pragma once
// The abstract base of the 2D colliders. A collider owns Box2D fixtures on the body of the nearest
// Rigidbody2D of its game object or its ancestors, or else on the world's ground body. Shapes are baked
// into that body's frame, scale included, so a change of size, transform or parent rebuilds them.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Scene/Behaviour.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;
class Rigidbody2D;
struct b2Transform;

class Collider2D : public Orvel::Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider2D, Orvel::Behaviour, 53)
    DECLARE_OBJECT_SERIALIZE()
public:
    Collider2D(MemLabelId label, ObjectCreationMode mode);
    ~Collider2D() override;

    void Reset() override;
    void Deactivate(int32_t operation) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    static void InitializeClass();

    // Makes this collider's fixtures; ignore is a body being destroyed that must not take them.
    virtual void CreateShapes(const Rigidbody2D* ignore) = 0;

    // With markRecreated the collider's contact pairs are kept as being rebuilt: pairs that still touch
    // afterwards go on with stays; otherwise they are dropped without an exit.
    void CreateFixtures(const Rigidbody2D* ignore, bool markRecreated = false);
    void DestroyFixtures(bool markRecreated = false);
    void Recreate();
    // The rigid body the fixtures hang on (null on the ground body), as the pair records name it.
    Rigidbody2D* GetRigidbody() const { return GetAttachedRigidbody(); }
    // The body the fixtures hang on: the attached rigid body's, or the ground body.
    b2Body* FindBody(const Rigidbody2D* ignore, Rigidbody2D** owner);
    Rigidbody2D* GetAttachedRigidbody() const;
    const std::vector<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    bool OverlapPoint(const Vector2f& point) const;

    void SetMaterial(PPtr<PhysicsMaterial2D> material) { m_Material = material; }
    PPtr<PhysicsMaterial2D> GetMaterial() const { return m_Material; }
    void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }

protected:
    // Adds one fixture of the shape with the material's friction and restitution.
    void AddFixture(b2Body& body, const b2Shape& shape);
    // The Transform's local-to-body mapping of a local point (z dropped); false when not finite.
    bool BodyFrameTransform(b2Body& body, float matrix[6]) const;

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger;
    std::vector<b2Fixture*> m_Fixtures;
    b2Body* m_FixtureBody;
    b2World* m_FixtureWorld;

private:
    void TransformChanged(uint32_t changeMask);
    void LayersChanged();
};

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

#pragma once
// The 2D joint components: each constrains the Rigidbody2D of its own game object to a second Rigidbody2D,
// or to the world's ground body when none is given, through at most one Box2D joint. The joint exists while
// the joint is enabled and its game object (and the connected body's) is active; it is made again whenever a
// body moves, so its anchors and limits follow the bodies' Transforms.
#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/Physics2DSerialize.h"
#include "Runtime/Scene/Behaviour.h"

class b2Body;
class b2Joint;
class b2World;
class Rigidbody2D;
struct b2JointDef;

class Joint2D : public Orvel::Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint2D, Orvel::Behaviour, 230)
    DECLARE_OBJECT_SERIALIZE()
public:
    Joint2D(MemLabelId label, ObjectCreationMode mode);
    ~Joint2D() override;

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    // Destroys the Box2D joint and makes it again when the joint is enabled and its game object active.
    void Refresh(bool forgetReferenceAngle);
    // Destroys the Box2D joint; the hinge and the slider keep its reference angle unless told to forget it.
    virtual void DestroyJoint(bool forgetReferenceAngle);

    b2Joint* GetJoint() const { return m_Joint; }
    void SetConnectedBody(Rigidbody2D* body);
    Rigidbody2D* GetConnectedBody() const;
    void SetCollideConnected(bool collide) { m_CollideConnected = collide; }

protected:
    // The bodies a creation works on; false stops the creation without a word.
    struct Bodies
    {
        b2Body* own = nullptr;
        b2Body* connected = nullptr;
        Rigidbody2D* connectedRigidbody = nullptr;
    };

    virtual void CreateJoint() = 0;
    // Steps common to every kind: the game objects must be active (and a wheel needs a connected body);
    // both bodies are made when missing.
    bool FindBodies(Bodies& bodies, bool requireConnected);
    // The lossy world scale (x, y) of the own Transform and of the connected body's, (1, 1) without one.
    Vector2f OwnScale() const;
    static Vector2f ScaleOf(const Rigidbody2D* body);
    // Completes the definition and makes the joint; a joint onto its own body only warns.
    void AddJoint(b2JointDef& def, const Bodies& bodies);
    void WarnCannotCreate() const;

    bool m_CollideConnected;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    b2Joint* m_Joint;
    b2World* m_JointWorld;
};

template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

// A joint with an anchor on each body, in the body's local space before scaling.
class AnchoredJoint2D : public Joint2D
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AnchoredJoint2D, Joint2D, 229)
    DECLARE_OBJECT_SERIALIZE()
public:
    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    virtual void SetAnchor(const Vector2f& anchor);
    virtual void SetConnectedAnchor(const Vector2f& anchor);
    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }

protected:
    // The scaled anchors in each body's frame.
    void ScaledAnchors(const Bodies& bodies, float anchorA[2], float anchorB[2]) const;
    // Fills a Box2D definition's two local anchors.
    template <class Definition>
    void SetLocalAnchors(Definition& def, const Bodies& bodies) const
    {
        float anchorA[2], anchorB[2];
        ScaledAnchors(bodies, anchorA, anchorB);
        def.localAnchorA.Set(anchorA[0], anchorA[1]);
        def.localAnchorB.Set(anchorB[0], anchorB[1]);
    }

    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};

// Type-tree meta flag of the two anchors.
constexpr UInt32 kJoint2DAnchorMetaFlag = 0x200000;

template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferVector2(transfer, m_Anchor, "m_Anchor", kJoint2DAnchorMetaFlag);
    TransferVector2(transfer, m_ConnectedAnchor, "m_ConnectedAnchor", kJoint2DAnchorMetaFlag);
}

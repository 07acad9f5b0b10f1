#include "Runtime/Physics/InteractiveCloth.h"

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/ClothSetters.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Scene/GameObject.h"

namespace Orvel
{
InteractiveCloth::InteractiveCloth(MemLabelId label, ObjectCreationMode mode)
    : Cloth(label, mode), m_Friction(0.5f), m_Density(1.0f), m_Pressure(0.0f), m_CollisionResponse(0.0f),
      m_AttachmentTearFactor(0.5f), m_AttachmentResponse(0.2f), m_TearFactor(0.0f), m_MeshInUse(0), m_Torn(false),
      m_TearingRefused(false)
{
}

// The fixed-step link leaves its list as it goes; the base releases the layer cloth.
InteractiveCloth::~InteractiveCloth() = default;

void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0.0f;
}

void InteractiveCloth::FinishLoad(int32_t mode)
{
    if (m_Cloth != nullptr && m_Mesh.GetInstanceID() != m_MeshInUse)
        CreateCloth();
    // As in the base: loaded values pass the range rule, live cloth or not.
    SetFriction(m_Friction);
    SetPressure(m_Pressure);
    SetCollisionResponse(m_CollisionResponse);
    SetAttachmentTearFactor(m_AttachmentTearFactor);
    SetAttachmentResponse(m_AttachmentResponse);
    SetTearFactor(m_TearFactor);
    SetDensity(m_Density);
    Super::FinishLoad(mode);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    CheckTearing();
}

void InteractiveCloth::UpdateRenderData()
{
    CheckTearing();
    Super::UpdateRenderData();
}

void InteractiveCloth::CheckTearing()
{
    if (m_Cloth == nullptr || m_KitVertexCount <= m_VertexCount)
        return;
    m_Torn = true;
    SwitchKitFlag(physics::kClothPressure, false);
}

void InteractiveCloth::Sleep()
{
    Super::Sleep();
    SwitchKitFlag(physics::kClothStatic, true);
    SwitchKitFlag(physics::kClothDisableCollision, true);
}

void InteractiveCloth::Wake()
{
    Super::Wake();
    SwitchKitFlag(physics::kClothStatic, false);
    SwitchKitFlag(physics::kClothDisableCollision, false);
}

void InteractiveCloth::CreateCloth()
{
    Cloth::ReleaseCloth();
    m_MeshInUse = m_Mesh.GetInstanceID();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
        return;
    m_Torn = false;
    const bool wantsTearing = m_TearFactor > 0.0f;
    if (!SetupMeshData(*mesh, true, wantsTearing ? 2 : 1))
        return;
    const bool tearable = m_VertexMultiplier >= 2;
    m_TearingRefused = wantsTearing && !tearable;
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;

    physics::ClothDesc desc;
    desc.wakeUpCounter = kWakeCounter;
    desc.sleepLinearVelocity = -1.0f;
    desc.solverIterations = 5;
    FillReceiveBuffers(desc.meshData);
    GameObject* gameObject = GetGameObjectPtr();
    desc.collisionGroup = uint16_t(gameObject != nullptr ? gameObject->GetLayer() : 0);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    desc.flags = 0;
    if (m_BendingStiffness > 0.0f)
        desc.flags |= physics::kClothBending;
    if (m_Damping > 0.0f)
        desc.flags |= physics::kClothDamping;
    if (m_UseGravity)
        desc.flags |= physics::kClothGravity;
    if (m_SelfCollision)
        desc.flags |= physics::kClothSelfCollision;
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.tearFactor = tearable ? m_TearFactor + 1.0f : 1.5f;
    if (m_Pressure > 0.0f)
        desc.flags |= physics::kClothPressure;
    if (m_CollisionResponse > 0.0f)
        desc.flags |= physics::kClothCollisionTwoWay;
    if (tearable)
        desc.flags |= physics::kClothTearable;
    desc.clothMesh = CookClothMesh(true);
    if (desc.clothMesh == nullptr)
        return;
    m_Cloth = scene->createCloth(desc);
    if (m_Cloth == nullptr)
    {
        if (GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseClothMesh(*desc.clothMesh);
        return;
    }
    m_ClothScene = scene;

    for (const ClothAttachment& attachment : m_AttachedColliders)
    {
        Collider* collider = attachment.m_Collider;
        physics::Shape* shape = collider != nullptr ? collider->GetShape() : nullptr;
        if (shape == nullptr)
            continue;
        uint32_t flags = 0;
        if (attachment.m_TwoWayInteraction)
            flags |= physics::kClothAttachmentTwoWay;
        if (attachment.m_Tearable)
            flags |= physics::kClothAttachmentTearable;
        m_Cloth->attachToShape(*shape, flags);
        m_ParametersChanged = true;
    }
}

void InteractiveCloth::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    if (m_Cloth != nullptr)
        CreateCloth();
}

void InteractiveCloth::AttachToCollider(PPtr<Collider> collider, bool twoWay, bool tearable)
{
    ClothAttachment attachment;
    attachment.m_Collider = collider;
    attachment.m_TwoWayInteraction = twoWay;
    attachment.m_Tearable = tearable;
    m_AttachedColliders.push_back(attachment);
}

void InteractiveCloth::SetFriction(float value)
{
    value = StoreChecked(m_Friction, value, kClothRangeUnit);
    if (m_Cloth != nullptr)
        m_Cloth->setFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = StoreChecked(m_Density, value, kClothRangePositive);
    // Density cannot change on a live cloth.
    if (m_Cloth != nullptr && m_Cloth->getDensity() != value)
        CreateCloth();
}

void InteractiveCloth::SetPressure(float value)
{
    value = StoreChecked(m_Pressure, value, kClothRangeNonNegative);
    ApplyFlaggedValue(value, value > 0.0f && !m_Torn, physics::kClothPressure, &physics::Cloth::setPressure);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = StoreChecked(m_CollisionResponse, value, kClothRangeNonNegative);
    ApplyFlaggedValue(value, value > 0.0f, physics::kClothCollisionTwoWay,
                      &physics::Cloth::setCollisionResponseCoefficient);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = StoreChecked(m_AttachmentTearFactor, value, kClothRangeNonNegative);
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->setAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = StoreChecked(m_AttachmentResponse, value, kClothRangeUnit);
    if (m_Cloth != nullptr)
        m_Cloth->setAttachmentResponseCoefficient(value);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = StoreChecked(m_TearFactor, value, kClothRangeNonNegative);
    if (m_Cloth == nullptr)
        return;
    // A cloth built without room to tear counts as tearable here, or every load would build it again.
    const bool tearable = (m_Cloth->getFlags() & physics::kClothTearable) != 0 || m_TearingRefused;
    if ((value > 0.0f) != tearable)
        CreateCloth();
    else if (value > 0.0f && !m_TearingRefused)
        m_Cloth->setTearFactor(value + 1.0f);
}

IMPLEMENT_OBJECT_CLASS(InteractiveCloth)
IMPLEMENT_OBJECT_SERIALIZE(InteractiveCloth)
} // namespace Orvel

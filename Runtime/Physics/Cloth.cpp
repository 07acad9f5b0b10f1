#include "Runtime/Physics/Cloth.h"

#include <cmath>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/ClothSetters.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
uint32_t s_ClothRandom[4] = {ClothRandom::kSeedState[0], ClothRandom::kSeedState[1], ClothRandom::kSeedState[2],
                             ClothRandom::kSeedState[3]};
} // namespace

uint32_t ClothRandom::Draw()
{
    uint32_t* s = s_ClothRandom;
    const uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

void ClothRandom::Reset()
{
    for (int i = 0; i < 4; i++)
        s_ClothRandom[i] = kSeedState[i];
}

float ClothRandom::Spread()
{
    const float u = float(Draw() & 0x7FFFFFu) * 1.1920930376163597e-07f;
    return 1.0f - 2.0f * u;
}

void ClothRandom::GetState(uint32_t state[4])
{
    for (int i = 0; i < 4; i++)
        state[i] = s_ClothRandom[i];
}

Cloth::Cloth(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_BendingStiffness(0.0f), m_StretchingStiffness(1.0f), m_Damping(0.0f),
      m_Thickness(0.2f), m_UseGravity(true), m_SelfCollision(false), m_ExternalAcceleration(Vector3f::zero),
      m_RandomAcceleration(Vector3f::zero), m_Cloth(nullptr), m_ClothScene(nullptr), m_VertexCount(0),
      m_KitVertexCount(0), m_RenderVertexCount(0), m_IndexCount(0), m_KitIndexCount(0), m_RenderIndexCount(0),
      m_KitParentIndexCount(0), m_RenderPositions(&m_Positions), m_RenderNormals(&m_Normals),
      m_RenderIndices(&m_Indices), m_VertexMultiplier(1), m_RenderFacesFollow(false), m_SuspendCount(0),
      m_PutToSleep(false), m_ParametersChanged(false), m_NewData(false), m_DisabledCounted(false),
      m_FixedUpdateNode(this)
{
    m_Enabled = 1;
}

Cloth::~Cloth() { Cloth::ReleaseCloth(); }

void Cloth::InitializeClass() { GetGlobalCallbacks()[kDidLoadLevelCallbacks].Register(&ClothRandom::Reset); }

void Cloth::CleanupClass() { GetGlobalCallbacks()[kDidLoadLevelCallbacks].Unregister(&ClothRandom::Reset); }

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f::zero;
    m_RandomAcceleration = Vector3f::zero;
}

void Cloth::JoinManagers() { GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, 0); }

void Cloth::LeaveManagers() { GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode); }

void Cloth::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    ReleaseCloth();
}

void Cloth::FinishLoad(int32_t mode)
{
    // Loaded values pass the setters' range rule even before there is a layer cloth, so that nothing out of
    // range or not finite reaches it.
    SetThickness(m_Thickness);
    SetBendingStiffness(m_BendingStiffness);
    SetStretchingStiffness(m_StretchingStiffness);
    SetDamping(m_Damping);
    SetUseGravity(m_UseGravity);
    SetSelfCollision(m_SelfCollision);
    for (Vector3f* acceleration : {&m_ExternalAcceleration, &m_RandomAcceleration})
        if (!std::isfinite(acceleration->x) || !std::isfinite(acceleration->y) || !std::isfinite(acceleration->z))
        {
            ErrorStringObject("Cloth acceleration is not finite; it is set to zero.", GetInstanceID());
            *acceleration = Vector3f::zero;
        }
    Super::FinishLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        ReleaseCloth();
    else if (m_Cloth != nullptr)
        m_ParametersChanged = true;
    else
        CreateCloth();
    CountDisabled(!GetEnabled());
    if (m_SuspendCount != 0)
        Sleep();
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        Vector3f acceleration;
        acceleration.x = m_ExternalAcceleration.x + m_RandomAcceleration.x * ClothRandom::Spread();
        acceleration.y = m_ExternalAcceleration.y + m_RandomAcceleration.y * ClothRandom::Spread();
        acceleration.z = m_ExternalAcceleration.z + m_RandomAcceleration.z * ClothRandom::Spread();
        m_Cloth->setExternalAcceleration(ToKit(acceleration));
        if (m_ParametersChanged && !m_PutToSleep)
            m_Cloth->wakeUp(kWakeCounter);
        m_NewData = true;
    }
    m_ParametersChanged = false;
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    CountDisabled(!enabled);
    if (m_Cloth == nullptr)
        return;
    if (m_SuspendCount != 0)
        Sleep();
    else
        Wake();
}

// Being disabled holds one count, however the cloth came to be disabled (a cloth loaded disabled holds it too, so
// that enabling it does not leave the counter below zero).
void Cloth::CountDisabled(bool disabled)
{
    if (disabled == m_DisabledCounted)
        return;
    m_DisabledCounted = disabled;
    m_SuspendCount += disabled ? 1 : -1;
}

void Cloth::SetSuspended(bool suspend)
{
    m_SuspendCount += suspend ? 1 : -1;
    if (m_Cloth == nullptr)
        return;
    if (m_SuspendCount != 0)
        Sleep();
    else
        Wake();
}

void Cloth::Sleep()
{
    if (m_Cloth == nullptr || m_Cloth->isSleeping())
        return;
    m_PutToSleep = true;
    m_Cloth->putToSleep();
}

void Cloth::Wake()
{
    if (!m_PutToSleep)
        return;
    m_PutToSleep = false;
    if (m_Cloth != nullptr)
        m_Cloth->wakeUp(kWakeCounter);
}

void Cloth::ReleaseCloth()
{
    if (m_Cloth != nullptr)
    {
        physics::ClothMesh* mesh = m_Cloth->getClothMesh();
        m_ClothScene->releaseCloth(*m_Cloth);
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->releaseClothMesh(*mesh);
    }
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
    m_PutToSleep = false;
    m_VertexCount = m_KitVertexCount = m_RenderVertexCount = 0;
    m_IndexCount = m_KitIndexCount = m_RenderIndexCount = m_KitParentIndexCount = 0;
}

void Cloth::SwitchKitFlag(uint32_t flag, bool on)
{
    if (m_Cloth == nullptr)
        return;
    const uint32_t flags = m_Cloth->getFlags();
    m_Cloth->setFlags(on ? flags | flag : flags & ~flag);
}

void Cloth::ApplyFlaggedValue(float value, bool on, uint32_t flag, void (physics::Cloth::*set)(float))
{
    if (m_Cloth == nullptr)
        return;
    if (on)
        (m_Cloth->*set)(value);
    SwitchKitFlag(flag, on);
}

float Cloth::StoreChecked(float& field, float value, ClothRange range)
{
    value = ClothCheckedValue(value, range, GetInstanceID());
    StoreClothValue(field, value, m_ParametersChanged);
    return value;
}

// Setters ---------------------------------------------------------------------------------------------------

void Cloth::SetBendingStiffness(float value)
{
    value = StoreChecked(m_BendingStiffness, value, kClothRangeUnit);
    ApplyFlaggedValue(value, value > 0.0f, physics::kClothBending, &physics::Cloth::setBendingStiffness);
}

void Cloth::SetStretchingStiffness(float value)
{
    value = StoreChecked(m_StretchingStiffness, value, kClothRangePositiveUnit);
    // The solver keeps its last positive stiffness: it divides by it.
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->setStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = StoreChecked(m_Damping, value, kClothRangeUnit);
    ApplyFlaggedValue(value, value > 0.0f, physics::kClothDamping, &physics::Cloth::setDampingCoefficient);
}

void Cloth::SetThickness(float value)
{
    value = StoreChecked(m_Thickness, value, kClothRangePositive);
    if (m_Cloth == nullptr || value <= 0.0f)
        return;
    m_Cloth->setThickness(value);
    m_Cloth->setSelfCollisionThickness(value);
}

void Cloth::SetUseGravity(bool value)
{
    if (value != m_UseGravity)
    {
        m_UseGravity = value;
        m_ParametersChanged = true;
    }
    SwitchKitFlag(physics::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    if (value != m_SelfCollision)
    {
        m_SelfCollision = value;
        m_ParametersChanged = true;
    }
    SwitchKitFlag(physics::kClothSelfCollision, value);
}

IMPLEMENT_OBJECT_CLASS(Cloth)
IMPLEMENT_OBJECT_SERIALIZE(Cloth)
} // namespace Orvel

#include "Runtime/Rendering/Halo.h"

#include <cmath>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

IMPLEMENT_OBJECT_CLASS(Halo)
IMPLEMENT_OBJECT_SERIALIZE(Halo)
IMPLEMENT_OBJECT_CLASS(HaloLayer)
IMPLEMENT_OBJECT_SERIALIZE(HaloLayer)

Halo::Halo(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Color(128, 128, 128, 255), m_Size(5.0f), m_Handle(0)
{
}

Halo::~Halo()
{
    if (m_Handle != 0)
        if (HaloManager* manager = GetHaloManager())
            manager->DeleteHalo(m_Handle);
}

void Halo::InitializeClass() { RegisterMessageMethod<Halo, &Halo::TransformChanged>(kOnTransformChanged); }

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0f;
}

void Halo::CheckConsistency()
{
    Super::CheckConsistency();
    // A NaN or infinite size from a file would reach every vertex of the disc.
    if (!std::isfinite(m_Size))
        m_Size = 5.0f;
}

void Halo::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & 1) == 0 && m_Handle != 0)
        UpdateEntry();
    GetHaloMaterial();
}

void Halo::JoinManagers()
{
    HaloManager* manager = GetHaloManager();
    if (manager == nullptr)
        return;
    m_Handle = manager->AddHalo();
    UpdateEntry();
}

void Halo::LeaveManagers()
{
    if (HaloManager* manager = GetHaloManager())
        manager->DeleteHalo(m_Handle);
    m_Handle = 0;
}

void Halo::TransformChanged()
{
    if (m_Handle != 0)
        UpdateEntry();
}

void Halo::UpdateEntry()
{
    HaloManager* manager = GetHaloManager();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr)
        return;
    Orvel::Transform* transform = gameObject->GetTransform();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    manager->UpdateHalo(m_Handle, position, m_Color, m_Size, int32_t(1u << (gameObject->GetLayer() & 31)));
}

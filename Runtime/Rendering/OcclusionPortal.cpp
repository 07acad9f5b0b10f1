#include "Runtime/Rendering/OcclusionPortal.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Scene/GameObject.h"

IMPLEMENT_OBJECT_CLASS(OcclusionPortal)
IMPLEMENT_OBJECT_SERIALIZE(OcclusionPortal)

OcclusionPortal::OcclusionPortal(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Center(0, 0, 0), m_Size(1, 1, 1), m_PortalIndex(-1), m_Open(true)
{
}

bool OcclusionPortal::IsOpenEffective()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    return gameObject == nullptr || !gameObject->IsActive() || m_Open;
}

void OcclusionPortal::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (m_PortalIndex != -1)
        if (CullingScene* scene = GetScenePtr())
            scene->SetPortalOpen(m_PortalIndex, IsOpenEffective());
}

void OcclusionPortal::Deactivate(int32_t operation)
{
    if (m_PortalIndex != -1)
        if (CullingScene* scene = GetScenePtr())
            scene->SetPortalOpen(m_PortalIndex, true);
    Super::Deactivate(operation);
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    if (m_PortalIndex != -1)
        if (CullingScene* scene = GetScenePtr())
            scene->SetPortalOpen(m_PortalIndex, IsOpenEffective());
}

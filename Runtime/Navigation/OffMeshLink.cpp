#include "Runtime/Navigation/OffMeshLink.h"

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(OffMeshLink)
IMPLEMENT_OBJECT_SERIALIZE(OffMeshLink)

namespace
{
// Areas index a 32-bit layer mask.
constexpr uint32_t kLinkAreaCount = 32;

dtNavMesh* LinkNavMesh()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings ? settings->sceneNavMesh() : nullptr;
}

void SetBakedActive(uint32_t ref, bool active)
{
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->sceneSetOffMeshActive(ref, active);
}

void SetLinkCost(uint32_t ref, float cost)
{
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->sceneSetOffMeshCostOverride(ref, cost);
}

float LinkDistance2(const Vector3f& p, const float* q)
{
    const float dx = p.x - q[0], dy = p.y - q[1], dz = p.z - q[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

OffMeshLink::OffMeshLink(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_NavMeshLayer(0), m_AutoUpdatePositions(false), m_DtPolyRef(0), m_CostOverride(-1.0f),
      m_BiDirectional(true), m_Activated(true), m_RebuildPending(false), m_AreaReported(false), m_RuntimeLink(0),
      m_ManagerIndex(-1)
{
    m_Enabled = 1;
}

OffMeshLink::~OffMeshLink() { ReleaseRuntimeLink(true); }

void OffMeshLink::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_RebuildPending = true;
        JoinList();
        return;
    }
    // A baked connection without auto update: adopt it.
    ReleaseRuntimeLink(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (settings && settings->sceneSetOffMeshUserId(m_DtPolyRef, uint32_t(GetInstanceID())))
    {
        settings->sceneSetOffMeshCostOverride(m_DtPolyRef, m_CostOverride);
        settings->sceneSetOffMeshActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::JoinManagers()
{
    if (m_DtPolyRef != 0)
        SetBakedActive(m_DtPolyRef, m_Activated);
    else
        RebuildRuntimeLink();
}

void OffMeshLink::LeaveManagers()
{
    if (m_DtPolyRef != 0)
        SetBakedActive(m_DtPolyRef, m_Activated);
    ReleaseRuntimeLink(true);
}

void OffMeshLink::JoinList()
{
    if (m_ManagerIndex < 0)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->RegisterLink(this, &m_ManagerIndex);
}

void OffMeshLink::ReleaseRuntimeLink(bool leaveList)
{
    if (leaveList && m_ManagerIndex >= 0)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterLink(&m_ManagerIndex);
    if (m_RuntimeLink != 0)
        if (dtNavMesh* mesh = LinkNavMesh())
            mesh->removeDynamicOffMeshLink(m_RuntimeLink);
    m_RuntimeLink = 0;
}

void OffMeshLink::RebuildRuntimeLink()
{
    if (!IsGameObjectActive())
        return;
    SetBakedActive(m_DtPolyRef, false);
    ReleaseRuntimeLink(false);
    AddRuntimeLink();
    m_RebuildPending = false;
}

void OffMeshLink::AddRuntimeLink()
{
    JoinList();
    if (m_RuntimeLink != 0 || !m_Activated)
        return;
    Orvel::Transform* start = m_Start.Get();
    Orvel::Transform* end = m_End.Get();
    dtNavMesh* mesh = LinkNavMesh();
    if (!start || !end || m_NavMeshLayer == uint32_t(1) || !mesh)
        return;
    // The area indexes a 32-bit mask: a wider one could never pass a filter.
    const uint8_t area = uint8_t(m_NavMeshLayer & 0xFFu);
    if (area >= kLinkAreaCount)
    {
        if (!m_AreaReported)
            ErrorStringObject("Off-mesh link layer out of range: no link is made", GetInstanceID());
        m_AreaReported = true;
        return;
    }
    const Vector3f a = start->GetPosition();
    const Vector3f b = end->GetPosition();
    m_RuntimeLink = mesh->addDynamicOffMeshLink(&a.x, &b.x, uint32_t(GetInstanceID()), m_BiDirectional, area);
    if (m_RuntimeLink != 0)
        SetLinkCost(m_RuntimeLink, m_CostOverride);
}

bool OffMeshLink::EndsMoved() const
{
    Orvel::Transform* start = m_Start.Get();
    Orvel::Transform* end = m_End.Get();
    if (!start || !end)
        return false;
    if (m_RuntimeLink == 0)
        return true;
    const dtNavMesh* mesh = LinkNavMesh();
    if (!mesh)
        return false;
    const dtDynamicLink* record = mesh->dynamicLinkOf(m_RuntimeLink);
    if (!record)
        return true;
    const float r2 = record->radius * record->radius;
    return LinkDistance2(start->GetPosition(), record->pointA) >= r2 ||
           LinkDistance2(end->GetPosition(), record->pointB) >= r2;
}

void OffMeshLink::UpdateLink()
{
    if (m_RebuildPending)
    {
        RebuildRuntimeLink();
        return;
    }
    if (!m_AutoUpdatePositions)
        return;
    m_RebuildPending = EndsMoved();
    if (m_RebuildPending)
        RebuildRuntimeLink();
}

void OffMeshLink::MarkForRebuild()
{
    m_RuntimeLink = 0;
    m_RebuildPending = true;
}

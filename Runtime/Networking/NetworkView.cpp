#include "Runtime/Networking/NetworkView.h"

#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) { m_Enabled = 1; }

NetworkView::~NetworkView()
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->RemoveFromAllLists(this);
}

void NetworkView::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return;
    manager->AddToAllViews(this);
    // The player always plays: a scene ID stays as stored (only scene editing renumbers), and a scene
    // view read from a level takes the level prefix the scripts set before loading it.
    if ((mode & 1) != 0 && m_ViewID.m_Type == 1)
        m_ViewID.m_LevelPrefix = static_cast<uint32_t>(manager->GetLevelPrefix());
}

void NetworkView::Reset()
{
    Super::Reset();
    if (m_Observed.GetInstanceID() != 0)
        return;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        m_Observed = gameObject->QueryComponent<Orvel::Transform>();
}

void NetworkView::JoinManagers()
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return;
    if (m_StateSynchronization != kSyncOff)
        manager->AddToSynchronizedViews(this);
    else
        manager->AddToUnsynchronizedViews(this);
}

void NetworkView::LeaveManagers()
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->RemoveFromEnabledLists(this);
}

void NetworkView::SetStateSynchronization(int32_t mode)
{
    m_StateSynchronization = mode;
    if (IsAddedToManager())
        JoinManagers();
}

Orvel::Component* NetworkView::GetObserved() const { return m_Observed.Get(); }

void NetworkView::SetObserved(Orvel::Component* observed) { m_Observed = observed; }

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
    {
        m_ViewID = id;
        return;
    }
    NetLogFull(GetInstanceID(), "Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(), id.ToString().c_str());
    if (manager->IsViewIDMine(id))
        m_OwnerAddress = manager->InternalAddress();
    else if (manager->IsServer())
        m_OwnerAddress = manager->AddressFromPlayerID(manager->GetViewIDAllocator().FindOwner(id.m_ID, id.m_Type));
    else
        m_OwnerAddress.binaryAddress = 0;
    m_Scope.assign(manager->UsedScopeCount(), true);
    m_ViewID = id;
}

void NetworkView::ClearOnDisconnect()
{
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

void NetworkView::SetScope(int32_t scopeIndex, bool inScope)
{
    if (scopeIndex < 0)
        return;
    const size_t index = static_cast<size_t>(scopeIndex);
    const char* state = inScope ? "in" : "out of";
    if (index < m_Scope.size())
    {
        m_Scope[index] = inScope;
        NetLogInfo(GetInstanceID(), "Scope index %d is now %s scope for %s", scopeIndex, state, m_ViewID.ToString().c_str());
        return;
    }
    m_Scope.resize(index + 1, false);
    m_Scope[index] = inScope;
    NetLogInfo(GetInstanceID(), "New scope index %d is now %s scope for %s", scopeIndex, state, m_ViewID.ToString().c_str());
}

bool NetworkView::IsInScope(int32_t scopeIndex)
{
    if (scopeIndex < 0)
        return false;
    if (static_cast<size_t>(scopeIndex) < m_Scope.size())
        return m_Scope[static_cast<size_t>(scopeIndex)];
    SetScope(scopeIndex, true);
    return true;
}

void NetworkView::SetInitialStateSent(int32_t scopeIndex, bool sent)
{
    if (scopeIndex < 0)
        return;
    const size_t index = static_cast<size_t>(scopeIndex);
    if (index < m_InitialStateSent.size())
    {
        m_InitialStateSent[index] = sent;
        NetLogInfo(GetInstanceID(), "Initial state being sent to index %d", scopeIndex);
        return;
    }
    if (!sent)
        return;
    m_InitialStateSent.resize(index + 1, false);
    m_InitialStateSent[index] = true;
}

bool NetworkView::GetInitialStateSent(int32_t scopeIndex) const
{
    return scopeIndex >= 0 && static_cast<size_t>(scopeIndex) < m_InitialStateSent.size() &&
           m_InitialStateSent[static_cast<size_t>(scopeIndex)];
}

IMPLEMENT_OBJECT_CLASS(NetworkView)
IMPLEMENT_OBJECT_SERIALIZE(NetworkView)

#include "Runtime/Navigation/NavMeshSettings.h"

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshManagerSlots.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(NavMeshSettings)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

NavMeshManagerSlots& GetNavMeshManagerSlots()
{
    static NavMeshManagerSlots slots{};
    return slots;
}

NavMeshSettings::NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManagerSlots& slots = GetNavMeshManagerSlots(); slots.dropCrowd)
        slots.dropCrowd();
}

NavMesh* NavMeshSettings::navMesh() const { return m_NavMesh.GetInstanceID() != 0 ? m_NavMesh.Get() : nullptr; }

void NavMeshSettings::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    NavMeshManagerSlots& slots = GetNavMeshManagerSlots();
    if (NavMesh* mesh = navMesh())
    {
        mesh->rebuildNavMeshRuntime();
        if (slots.setNavMesh)
            slots.setNavMesh(mesh->runtimeMesh(), mesh->heightQuery());
        return;
    }
    if (slots.dropCrowd)
        slots.dropCrowd();
    if (slots.setNavMesh)
        slots.setNavMesh(nullptr, nullptr);
}

dtNavMesh* NavMeshSettings::sceneNavMesh() const
{
    NavMesh* mesh = navMesh();
    return mesh ? mesh->runtimeMesh() : nullptr;
}

bool NavMeshSettings::sceneSetOffMeshUserId(dtPolygonRef ref, uint32_t userId)
{
    dtNavMesh* mesh = sceneNavMesh();
    return mesh && !dtStatusFailed(mesh->setOffMeshUserId(ref, userId));
}

dtStatusCode NavMeshSettings::sceneSetOffMeshCostOverride(dtPolygonRef ref, float cost)
{
    dtNavMesh* mesh = sceneNavMesh();
    return mesh ? mesh->setOffMeshCostOverride(ref, cost) : 0;
}

dtStatusCode NavMeshSettings::sceneSetOffMeshActive(dtPolygonRef ref, bool active)
{
    dtNavMesh* mesh = sceneNavMesh();
    return mesh ? mesh->setOffMeshActive(ref, active) : 0;
}

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(FindGlobalManager(kNavMeshSettings));
}

void NavMeshSettings::RegisterNavigationClasses()
{
    REGISTER_CLASS_CALLBACKS(NavMesh, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NavMeshAgent, &NavMeshAgent::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NavMeshObstacle, &NavMeshObstacle::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NavMeshLayers, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(OffMeshLink, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NavMeshSettings, &CreateNavMeshManager, nullptr, &DestroyNavMeshManager);
}

namespace
{
void RegisterModule_Navigation()
{
    SetBuiltinModuleCallbacks(kNavigationModule, &NavMeshSettings::RegisterNavigationClasses, nullptr);
}
const bool s_NavigationModuleRegistered = (RegisterModule_Navigation(), true);
} // namespace

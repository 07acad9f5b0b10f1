#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(NavMeshLayers)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void NavMeshLayers::Reset()
{
    Super::Reset();
    m_Layers[0] = NavMeshLayerData{"Default", 1.0f, NavMeshLayerData::kEditCost};
    m_Layers[kNotWalkableLayer] = NavMeshLayerData{"Not Walkable", 1.0f, 0};
    m_Layers[kJumpLayer] = NavMeshLayerData{"Jump", 2.0f, NavMeshLayerData::kEditCost};
    // User layers keep their names.
    for (int32_t i = kBuiltinLayerCount; i < kLayerCount; ++i)
    {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = NavMeshLayerData::kEditName | NavMeshLayerData::kEditCost;
    }
}

float NavMeshLayers::GetLayerCost(uint32_t index) const
{
    if (index >= uint32_t(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

void NavMeshLayers::CopyLayerCosts(float* costs) const
{
    for (int32_t i = 0; i < kLayerCount; ++i)
        costs[i] = m_Layers[i].cost;
}

void NavMeshLayers::SetLayer(int32_t index, const char* name, float cost)
{
    if (index < 0 || index >= kLayerCount)
        return;
    m_Layers[index].name = name;
    m_Layers[index].cost = cost;
}

NavMeshLayers* GetNavMeshLayers() { return static_cast<NavMeshLayers*>(FindGlobalManager(kNavMeshLayers)); }

#pragma once
// The global manager of the 32 navigation layers (slot 15). A layer index is the area of a polygon or off-mesh
// connection; its cost is the area cost path queries apply. Layers 0 to 2 are built in, 3 to 31 the user's.
#include <cstdio>
#include <string>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"

struct NavMeshLayerData
{
    DECLARE_SERIALIZE(NavMeshLayerData)
    static constexpr bool kMightContainPPtr = false;

    enum EditBits : int32_t
    {
        kEditName = 1,
        kEditCost = 2,
    };

    std::string name;
    float cost = 1.0f;
    int32_t editType = kEditName | kEditCost;
};

class NavMeshLayers : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshLayers, GlobalGameManager, 126)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kBuiltinLayerCount = 3;
    static constexpr int32_t kNotWalkableLayer = 1;
    static constexpr int32_t kJumpLayer = 2;

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // Index below 32: the layer's cost; otherwise an error and 0.
    float GetLayerCost(uint32_t index) const;
    // The 32 costs in index order, as an agent's query filter takes them.
    void CopyLayerCosts(float* costs) const;

    const NavMeshLayerData& Layer(int32_t index) const { return m_Layers[index & 31]; }
    // Sample and test access.
    void SetLayer(int32_t index, const char* name, float cost);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// Null until the global managers are loaded.
NavMeshLayers* GetNavMeshLayers();

template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name", (editType & kEditName) ? 0u : 0x10u);
    transfer.Transfer(cost, "cost", (editType & kEditCost) ? 0u : 0x10u);
    transfer.Transfer(editType, "editType", 0x11u);
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    char label[32];
    for (int32_t i = 0; i < kLayerCount; ++i)
    {
        if (i < kBuiltinLayerCount)
            snprintf(label, sizeof(label), "Built-in Layer %d", i);
        else
            snprintf(label, sizeof(label), "User Layer %d", i - kBuiltinLayerCount);
        transfer.Transfer(m_Layers[i], label);
    }
}

#pragma once
// The terrain asset: its heightmap, splat, detail and tree data, and the set of GameObjects that use it, which
// it tells about changes with "OnTerrainChanged". Not copyable; loaded from serialized files or cloned.
#include <cstdint>
#include <set>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace Orvel
{
class GameObject;
}

// After-load mode bit: the object was read and prepared on the loading thread.
constexpr int32_t kTerrainLoadedOnLoadingThread = 2;

class TerrainData : public NamedObject
{
    REGISTER_DERIVED_CLASS(TerrainData, NamedObject, 156)
public:
    TerrainData(MemLabelId label, ObjectCreationMode mode);
    ~TerrainData() override;
    TerrainData(const TerrainData&) = delete;
    TerrainData& operator=(const TerrainData&) = delete;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void TransferWrite(BinaryWriteTransfer& transfer) override;
    void TransferRead(BinaryReadTransfer& transfer) override;
    void TransferRemap(RemapTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;
    void CheckConsistency() override;

    // Null counts as instance ID 0.
    void AddUser(Orvel::GameObject* user);
    void RemoveUser(Orvel::GameObject* user);
    bool HasUser(Orvel::GameObject* user) const;
    // "OnTerrainChanged" with the flags to every user that resolves, in ascending instance-ID order; the others
    // are skipped and stay.
    void NotifyUsers(int flags);
    const std::set<int32_t>& GetUsers() const { return m_Users; }

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }

    // Registers the class with its start-up and shut-down hooks (the terrain module's class registration).
    static void RegisterTerrainClasses();

private:
    void TraceLoad();
    void ClearAfterShortRead();

    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int32_t> m_Users;
};

template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kHideInEditorMask);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kHideInEditorMask);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kHideInEditorMask);
}

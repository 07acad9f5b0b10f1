#pragma once
// The 3D collider of a terrain: one height-field shape over its terrain data's heightmap, placed at the game
// object's position (rotation and scale play no part), and, while the scene plays, one static upright capsule
// for every tree whose prefab has a capsule collider. The heightmap asks it to rebuild after each load; it lets
// go of everything when its terrain data is destroyed.
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Terrain/Heightmap.h"

class TerrainData;

class TerrainCollider : public Collider, public HeightmapColliderLink
{
    REGISTER_DERIVED_CLASS(TerrainCollider, Collider, 154)
    DECLARE_OBJECT_SERIALIZE()
public:
    TerrainCollider(MemLabelId label, ObjectCreationMode mode);
    ~TerrainCollider() override;

    static void InitializeClass();

    bool SupportsMaterial() const override { return false; }
    void CreateShape(Rigidbody* body) override;
    // The terrain ignores scale.
    void RefreshShapeSize() override {}
    void Cleanup() override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;
    void RecreateHeightFieldShape() override { CreateShape(nullptr); }
    void ReleaseHeightFieldShape() override { Cleanup(); }

    void SetTerrainData(PPtr<TerrainData> data);
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    const std::vector<physics::Shape*>& GetTreeShapes() const { return m_TreeShapes; }

    void OnTerrainChanged(int flags);

private:
    void CreateTreeColliders(TerrainData& data);
    void ReleaseTreeColliders();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders;
    std::vector<physics::Shape*> m_TreeShapes;
};

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

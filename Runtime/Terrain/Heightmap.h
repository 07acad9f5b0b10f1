#pragma once
// The height field of a terrain asset: 16-bit heights with a world scale in square patches of 16 x 16 quads at
// several levels of detail, each patch with its stored geometric error and height range. It answers height,
// normal and size queries, fills patch vertices, recomputes stale patches and owns the physics height field.
// Stored data is checked at after-load: a heightmap whose layout is not (16 * 2^levels + 1) square with matching
// error and range lists is rejected, has no patches and no height field and answers 0.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TerrainRecords.h"

class TerrainData;
class Heightmap;
namespace physics
{
class HeightField;
struct HeightFieldDesc;
}
class VBO;
struct SubMesh;

// A terrain collider using the heightmap: the heightmap asks it to rebuild its shape after each load, and to
// let go of it before the kit height field goes away.
class HeightmapColliderLink
{
public:
    virtual void RecreateHeightFieldShape() = 0;
    virtual void ReleaseHeightFieldShape() = 0;

    HeightmapColliderLink* m_PreviousCollider = nullptr;
    HeightmapColliderLink* m_NextCollider = nullptr;
    Heightmap* m_LinkedHeightmap = nullptr;

protected:
    ~HeightmapColliderLink() = default;
};

// The patch renderer's view of neighbouring terrains, for normals across terrain borders.
class HeightmapNeighbours
{
public:
    enum Side
    {
        kLeft,
        kRight,
        kBottom,
        kTop
    };
    virtual const HeightmapNeighbours* GetNeighbour(Side side) const = 0;
    // Null when this renderer's terrain data no longer resolves.
    virtual const Heightmap* GetNeighbourHeightmap() const = 0;

protected:
    ~HeightmapNeighbours() = default;
};

// One height-field sample: the height in bits 0-15, the material index (7 bits) in 16-22 and again in 24-30, and
// the tessellation flag in bit 23.
uint32_t PackHeightFieldSample(int16_t height, int materialIndex);

class Heightmap
{
public:
    static const char* GetTypeString() { return "Heightmap"; }
    static constexpr int kPatchVertexCount = 289;
    static constexpr int kPatchVertexStride = 32;
    static constexpr int kMaxLevels = 8;

    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    float GetHeight(int x, int z) const;
    Vector3f GetSize() const;
    float InterpolateHeight(float u, float v) const;
    Vector3f InterpolateNormal(float u, float v) const;
    Vector3f ComputeNormal(int x, int z) const;
    Vector3f ComputeNormalAcrossNeighbours(int x, int z, const HeightmapNeighbours* renderer) const;

    int GetPatchCount() const;
    int GetPatchIndex(int x, int z, int level) const;
    float GetPatchError(int x, int z, int level) const;
    AABB GetPatchBounds(int x, int z, int level) const;
    // Recomputes every patch whose stored error is +infinity, level by level, z outer and x inner.
    void RecomputeStalePatches(std::vector<int32_t>& recomputed);
    // 289 vertices of 32 bytes (position, normal, uv) into out, which holds kPatchVertexCount * stride bytes.
    void FillPatchVertices(float* out, int x, int z, int level, const HeightmapNeighbours* renderer) const;
    // Uploads the patch's vertices into its buffer in one call (position, normal, and one uv as channels 0 and 1);
    // the sub-mesh then has 289 vertices and the patch's bounds.
    void UpdatePatchMesh(VBO& vbo, SubMesh& subMesh, int x, int z, int level, const HeightmapNeighbours* renderer) const;
    // Uploads the cached strip of the edge mask as 16-bit strip indices; the sub-mesh gets its count.
    static void UpdatePatchIndices(VBO& vbo, SubMesh& subMesh, uint32_t edgeMask);

    // Checks the layout, then creates or reloads the height field and has every collider rebuild its shape.
    void AfterLoad();
    // Created on demand; null without a physics module or for a rejected heightmap.
    physics::HeightField* GetHeightField();
    int GetDefaultMaterialIndex() const;
    void AddCollider(HeightmapColliderLink& collider);
    void RemoveCollider(HeightmapColliderLink& collider);

    // Replaces the data with a square of (16 * 2^levels + 1) samples a side, every patch marked stale; the
    // sample builder then calls RecomputeStalePatches. False (nothing changed) for a wrong sample count.
    bool SetHeights(int levels, const std::vector<int16_t>& heights, const Vector3f& scale);

    // Empty: no samples, patches or height field.
    void Clear();
    bool IsValid() const { return m_Valid; }
    int GetWidth() const { return m_Width; }
    int GetHeightSamples() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    Vector3f GetScale() const { return Vector3f(m_Scale.x, m_Scale.y, m_Scale.z); }
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    std::vector<float>& GetPrecomputedErrors() { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    void SetDefaultPhysicMaterial(int32_t instanceID) { m_DefaultPhysicMaterial.SetInstanceID(instanceID); }

    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_Heights, "m_Heights");
        transfer.Align();
        transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
        transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
        transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_Levels, "m_Levels");
        transfer.Transfer(m_Scale, "m_Scale", kTerrainVectorMetaFlag);
    }

private:
    bool CheckLayout() const;
    float RawHeight(int x, int z) const; // unclamped, in world units
    float HeightAcross(int x, int z, const HeightmapNeighbours* renderer) const;
    Vector3f NormalFromHeights(const float h[3][3]) const;
    void ComputePatch(int x, int z, int level);
    void ReleaseHeightField();
    void DescribeHeightField(std::vector<uint32_t>& samples, physics::HeightFieldDesc& desc) const;

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    HeightmapColliderLink* m_Colliders = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Levels = 0;
    TerrainVector3 m_Scale{1.0f, 1.0f, 1.0f};
    TerrainPhysicMaterialRef m_DefaultPhysicMaterial;
    physics::HeightField* m_HeightField = nullptr;
    bool m_Valid = false;
};

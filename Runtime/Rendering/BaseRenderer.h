#pragma once
// What culling and the render loops see of anything that draws: lightmap index and tiling, shadow flags, the
// cached transform info (world matrix and bounds), the renderer kind, per-renderer shader properties and the
// sorting key.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Objects/PPtr.h"

namespace Orvel
{
class Material;
}
class RendererPropertyBlock;
class Shader;
struct VertexChannelBinding;

enum RendererKind : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9
};

struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int32_t transformType = 0;
};

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererKind kind);
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    virtual void Render(int subsetIndex, const VertexChannelBinding& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void BecameVisible() { m_Visible = true; }
    virtual void BecameInvisible() { m_Visible = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Orvel::Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    virtual int GetStaticBatchKey() const { return 0; }
    virtual int GetMeshKey() const { return 0; }
    virtual float GetDistanceSortOrder() const { return 0.0f; }

    RendererKind GetRendererKind() const { return m_RendererKind; }

    // -1 stores 255 (none); above 255 (negative values too) stores 255 with an error.
    void SetLightmapIndex(int index);
    int GetLightmapIndex() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    int GetLightmapIndexRaw() const { return m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != 255; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& value) { m_LightmapTilingOffset = value; }

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    bool IsVisibleInScene() const { return m_Visible; }
    bool GetNeedsForward() const { return m_NeedsForward; }
    void SetNeedsForward(bool value) { m_NeedsForward = value; }

    // The world bounds, with the transform info brought up to date first.
    const AABB& GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }

    const RendererPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // Over the block's values, 0 without block; whoever changes the values calls it.
    void ComputeCustomPropertiesHash();
    // Writes the block's floats, vectors and matrices the subshader uses into the material.
    void ApplyCustomProperties(Orvel::Material& material, Shader* shader, int subShaderIndex) const;

    int32_t GetSortingKey() const { return m_SortingKey; }
    // (sorting order << 16) | sorting layer index, for renderers that sort by a canvas's values.
    void SetSortingKey(int32_t key) { m_SortingKey = key; }

protected:
    Vector4f m_LightmapTilingOffset;
    RendererKind m_RendererKind;
    uint8_t m_LightmapIndex;
    bool m_CastShadows;
    bool m_ReceiveShadows;
    bool m_Visible;
    bool m_TransformDirty;
    bool m_BoundsDirty;
    bool m_NeedsForward;
    TransformInfo m_TransformInfo;
    RendererPropertyBlock* m_CustomProperties;
    uint32_t m_CustomPropertiesHash;
    int32_t m_SortingKey;
};

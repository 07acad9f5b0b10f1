#pragma once
// The renderer that draws one sprite as a tinted, textured mesh: the geometry comes from the sprite's render
// data, its texture reaches the material through the renderer's property block. Drawn alone through the
// device's streaming buffer, or in runs of queued sprite renderers as one dynamic batch.
#include <cstdint>

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"

class Sprite;
struct DrawBatchEntry;
namespace Orvel
{
class Material;
}

class SpriteRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SpriteRenderer, Renderer, 212)
    DECLARE_OBJECT_SERIALIZE()
public:
    SpriteRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    // The default material is fetched once graphics start-up has loaded the built-in resources.
    static void InitializeClass();
    static void CleanupClass();
    static void LoadDefaultMaterial();
    static PPtr<Orvel::Material> GetDefaultMaterial();

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void UpdateLocalAABB() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    void SetSprite(int32_t spriteID);
    int32_t GetSprite() const { return m_Sprite.GetInstanceID(); }
    Sprite* ResolveSprite() const;
    const StoredColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const StoredColorRGBAf& color) { m_Color = color; }
    // "_MainTex" and "_MainTex_TexelSize" of the sprite's texture into the property block.
    void UpdateMainTexture();
    // The tint as the vertices carry it: converted from sRGB when the colour space is linear.
    uint32_t GetPackedColor() const;

    // Draws two or more queued sprite renderers in runs of at most kMaxBatchIndices indices.
    static void DrawBatch(const DrawBatchEntry* items, int count, const VertexChannelBinding& channels);
    static void DrawSpriteRun(const DrawBatchEntry* items, int count, uint32_t indexTotal, uint32_t vertexTotal,
                              const VertexChannelBinding& channels);
    enum { kMaxBatchIndices = 2048 };

private:
    PPtr<Sprite> m_Sprite;
    StoredColorRGBAf m_Color;
};

// The sprite's mesh as the device copies it: vertex and index counts, zero indices when there is nothing to
// draw. A mesh whose indices reach past its vertices or that holds no whole triangles is refused with one error.
struct SpriteDrawCounts
{
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
};
SpriteDrawCounts GetSpriteDrawCounts(const Sprite& sprite);

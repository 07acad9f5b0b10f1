#pragma once
// The component through which one canvas element hands its geometry to its canvas: UI vertices (four per
// quad), a tint, a material and a texture, and whether it is a stencil mask. Changes only record dirty
// bits and queue the renderer with its canvas; the canvas copies them into its draw entries when it next
// builds its batches.
#include <cstdint>

#include "Runtime/Scene/Component.h"
#include "Runtime/Text/UIVertex.h"
#include "Runtime/UI/CanvasBatchData.h"

class Canvas;
class Texture;
namespace Orvel
{
class Material;
}

enum CanvasRendererDirtyBits : uint16_t
{
    kCanvasDirtyRect = 0x001,
    kCanvasDirtyMatrix = 0x002,
    kCanvasDirtyBounds = 0x004,
    kCanvasDirtyMaterial = 0x008,
    kCanvasDirtyKind = 0x010,
    kCanvasDirtyVertices = 0x020,
    kCanvasDirtyColor = 0x040,
    kCanvasDirtyGroupAlpha = 0x080,
    kCanvasDirtyOrderIndex = 0x100,
    kCanvasDirtyEvenWhenInactive = 0x200,
    kCanvasDirtyRebatchOnMove = 0x400,
    kCanvasDirtyAllButInactive = 0x5FF,
};

class CanvasRenderer : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(CanvasRenderer, Orvel::Component, 222)
    DECLARE_OBJECT_SERIALIZE()
public:
    CanvasRenderer(MemLabelId label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void PrepareForDestruction() override;

    static void InitializeClass();

    void SetColor(const float color[4]);
    const float* GetColor() const { return m_Color; }
    void SetIsMask(bool mask);
    bool GetIsMask() const { return m_IsMask; }
    void SetMaterial(Orvel::Material* material, Texture* texture);
    int32_t GetMaterialID() const { return m_Material; }
    int32_t GetTextureID() const { return m_Texture; }
    int32_t GetMaskMaterialID() const { return m_MaskMaterial; }
    int32_t GetUnmaskMaterialID() const { return m_UnmaskMaterial; }
    // Copies count vertices; a count of 0 (or less) frees the block.
    void SetVertices(const UIVertex* vertices, int64_t count);
    const UIVertex* GetVertices() const { return m_Vertices; }
    int32_t GetVertexCount() const { return m_VertexCount; }
    void Clear();
    int32_t GetAbsoluteDepth() const { return m_DrawSlot.IsRegistered() ? m_DrawSlot.absoluteDepth : -1; }
    uint16_t GetDirtyBits() const { return m_DirtyBits; }

    // The owning canvas (nearest Canvas at or above, enabled or not); looked up again when it went away.
    Canvas* GetCanvas();
    // The nearest Canvas at or above the game object.
    Canvas* FindOwningCanvas();
    // Called by a canvas that leaves or is destroyed.
    void ForgetCanvas(const Canvas* canvas);
    void SetCanvasMoved() { m_CanvasMoved = true; }
    CanvasRendererSlot& GetDrawSlot() { return m_DrawSlot; }
    CanvasRendererSlot& GetUnmaskSlot() { return m_UnmaskSlot; }
    // Registers the chosen slot when the owning canvas is this canvas; returns the owning canvas.
    Canvas* RegisterInCanvas(Canvas& canvas, bool unmaskSlot);
    void AddDirtyBits(uint16_t bits);
    // Copies what changed into the registered entries.
    void ApplyDirtyState();
    void OnTransformChanged(int32_t mask);
    void OnCanvasGroupChanged() { AddDirtyBits(kCanvasDirtyGroupAlpha | kCanvasDirtyRebatchOnMove); }

private:
    void CreateStencilMaterials();
    void ReleaseStencilMaterials();
    void FreeVertices();
    bool IsPixelPerfectInEffect();
    void RefreshEntry(CanvasRendererSlot& slot, bool unmask, uint16_t bits);

    float m_Color[4];
    UIVertex* m_Vertices;
    int32_t m_VertexCount;
    int32_t m_Material;
    int32_t m_MaskMaterial;
    int32_t m_UnmaskMaterial;
    int32_t m_Texture;
    uint16_t m_DirtyBits;
    bool m_IsMask;
    int32_t m_CanvasInstanceID;
    bool m_CanvasMoved;
    CanvasRendererSlot m_DrawSlot;
    CanvasRendererSlot m_UnmaskSlot;
};

template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

#pragma once
// A sprite asset: a rectangle of a 2D texture with its pivot, nine-slice border and pixels-per-unit scale,
// and the render data it is drawn from. Read from serialized files and cloned, never written by the player.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Sprites/SpriteRenderData.h"

class Sprite : public NamedObject
{
    REGISTER_DERIVED_CLASS(Sprite, NamedObject, 213)
    DECLARE_OBJECT_SERIALIZE()
public:
    Sprite(MemLabelId label, ObjectCreationMode mode);
    // Waits for the device to finish with the vertices, tells the users, then frees the mesh.
    ~Sprite() override;

    void FinishLoad(int32_t mode) override;
    size_t GetMemoryFootprint() const override { return sizeof(*this); }

    SpriteRenderData& GetRenderData() { return m_RD; }
    const SpriteRenderData& GetRenderData() const { return m_RD; }
    // Local bounds from m_Rect (not the vertices), moved by (dx, dy).
    AABB GetBounds(float dx = 0.0f, float dy = 0.0f) const;
    // (left, bottom, right, top) margins trimmed off m_Rect, in pixels.
    Vector4f GetPadding() const;
    // The trimmed image and its nine-slice centre in texture coordinates; (0, 0, 1, 1) without a texture.
    Vector4f GetOuterUV() const;
    Vector4f GetInnerUV() const;
    // The alpha outline as polygons in local units; an extrude below 0 stands for m_Extrude.
    void GenerateOutline(int32_t alphaThreshold, bool holes, std::vector<std::vector<Vector2f>>& paths, int32_t extrude,
                         float detail);
    // Marks the UVs of every live sprite stale (after the textures were rebuilt).
    static void MarkAllUVsDirty();

    const Rectf& GetRect() const { return m_Rect; }
    void SetRect(const Rectf& rect) { m_Rect = rect; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset) { m_Offset = offset; }
    const Vector4f& GetBorder() const { return m_Border; }
    void SetBorder(const Vector4f& border) { m_Border = border; }
    float GetPixelsToUnits() const { return m_PixelsToUnits; }
    void SetPixelsToUnits(float value) { m_PixelsToUnits = value; }
    uint32_t GetExtrude() const { return m_Extrude; }
    void SetExtrude(uint32_t value) { m_Extrude = value; }

    // The renderer records the device fence after which its last batch no longer reads the vertices.
    void SetRenderFence(uint32_t fence)
    {
        m_RenderFence = fence;
        m_FencePending = true;
    }
    bool IsFencePending() const { return m_FencePending; }
    ObjectUserList& GetUsers() { return m_Users; }

private:
    // What a file may not hand over: a scale that divides by nothing, indices outside the mesh.
    void CheckLoadedData();

    Rectf m_Rect;
    Vector2f m_Offset;
    Vector4f m_Border;
    SpriteRenderData m_RD;
    float m_PixelsToUnits = 100.0f;
    uint32_t m_Extrude = 0;
    uint32_t m_RenderFence = 0;
    bool m_FencePending = false;
    ObjectUserList m_Users;
};

// The vertex channels a sprite is drawn with: position, colour and the first UV, plus the normal and tangent
// when the pass reads them.
inline uint32_t GetSpriteChannelMask(uint32_t passChannels) { return (passChannels & 0x22u) | 0x0Du; }

template <class TransferFunction>
void Sprite::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Rect, "m_Rect");
    TransferSpriteVector<StoredSpriteVector2>(transfer, m_Offset, "m_Offset");
    TransferSpriteVector<StoredSpriteVector4>(transfer, m_Border, "m_Border");
    transfer.Transfer(m_PixelsToUnits, "m_PixelsToUnits");
    transfer.Transfer(m_Extrude, "m_Extrude");
    transfer.Transfer(m_RD, "m_RD");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        CheckLoadedData();
}

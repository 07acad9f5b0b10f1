#pragma once
// Draws the interactive cloth of its game object from a dynamic vertex buffer of its own, refilled from the cloth's
// render buffers when the cloth stepped or the shader asks for channels the buffer lacks. The particles are in
// world space, so it draws with an identity object matrix. While no camera sees it, it may hold the cloth paused.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Rendering/Renderer.h"

class VBO;

namespace Orvel
{
class InteractiveCloth;
}

class ClothRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ClothRenderer, Renderer, 161)
    DECLARE_OBJECT_SERIALIZE()
public:
    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;
    // Every cloth renderer's buffer goes back to the device while it exists (before it is destroyed at shutdown);
    // a renderer drawn later makes a new one.
    static void ReleaseAllDeviceBuffers();

    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    bool IsPausedByVisibility() const { return m_PausedByVisibility; }
    uint32_t GetChannelsInBuffer() const { return m_ChannelsInBuffer; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    // How many times the buffer was filled (a refill costs a copy of every vertex).
    uint32_t GetFillCount() const { return m_FillCount; }
    // The vertices last handed to the device, position first in each.
    const std::vector<uint8_t>& GetBufferedVertices() const { return m_Vertices; }
    uint32_t GetVertexCountInBuffer() const { return m_VertexCountInBuffer; }
    const AABB& GetClothBounds() const { return m_Bounds; }

private:
    Orvel::InteractiveCloth* GetCloth() const;
    void CreateBuffer();
    void RefreshFromCloth(Orvel::InteractiveCloth& cloth);
    void FillBuffer(Orvel::InteractiveCloth& cloth, uint32_t requested);

    VBO* m_VBO;
    uint32_t m_ChannelsInBuffer;
    uint32_t m_MissingChannels;
    uint32_t m_VertexCountInBuffer;
    uint32_t m_IndexCountInBuffer;
    uint32_t m_FillCount;
    AABB m_Bounds;
    bool m_PauseWhenNotVisible;
    bool m_PausedByVisibility;
    bool m_BoundsDirty;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

#pragma once
// A renderer for tests: its local bounds, kind and material count are set by the test; it counts its updates and
// draws, and can queue itself again from its update as renderers that keep changing do.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/Renderer.h"

class TestRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TestRenderer, Renderer, 235)
    DECLARE_OBJECT_SERIALIZE()
public:
    TestRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    void SetKind(RendererKind kind) { m_RendererKind = kind; }
    void SetLocalBounds(const AABB& bounds)
    {
        m_Bounds = bounds;
        BoundsChanged();
    }
    // With drawQuad, a quad over the local bounds' x-y extent at z = 0 in immediate mode.
    void Render(int, const VertexChannelBinding&) override
    {
        ++draws;
        if (!drawQuad || !IsGfxDeviceCreated())
            return;
        GfxDevice& device = GetGfxDevice();
        const Vector3f c = m_Bounds.GetCenter(), e = m_Bounds.GetExtent();
        device.ImmBegin(2);
        device.ImmAddVertex(c.x - e.x, c.y - e.y, c.z);
        device.ImmAddVertex(c.x + e.x, c.y - e.y, c.z);
        device.ImmAddVertex(c.x + e.x, c.y + e.y, c.z);
        device.ImmAddVertex(c.x - e.x, c.y + e.y, c.z);
        device.ImmEnd();
    }
    float GetSortingFudge() const override { return sortingFudge; }
    // The sorting layer's value as the tag manager's layer list would give it (low half of the sorting key).
    void SetSortingLayerValue(int16_t value)
    {
        m_SortingKey = static_cast<int32_t>((static_cast<uint32_t>(m_SortingKey) & 0xFFFF0000u) | static_cast<uint16_t>(value));
    }
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = m_Bounds; }
    void UpdateRenderer() override
    {
        ++updates;
        if (requeueFromUpdate)
            UpdateListMembership(true);
        Renderer::UpdateRenderer();
    }

    int updates = 0;
    int draws = 0;
    bool requeueFromUpdate = false;
    bool drawQuad = false;
    float sortingFudge = 0.0f;

private:
    AABB m_Bounds;
};

template <class TransferFunction>
void TestRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

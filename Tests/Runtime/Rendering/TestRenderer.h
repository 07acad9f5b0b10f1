#pragma once
// A renderer for tests: its local bounds, kind and material count are set by the test; it counts its updates and
// draws, and can queue itself again from its update as renderers that keep changing do.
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
    void Render(int, const VertexChannelBinding&) override { ++draws; }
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

private:
    AABB m_Bounds;
};

template <class TransferFunction>
void TestRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

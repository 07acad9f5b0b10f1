#pragma once
// A plain renderer for the batcher tests: its kind and particle render mode are set by the test, and its
// render operation calls a function the test gives it.
#include <functional>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Rendering/BaseRenderer.h"

class BatchTestRenderer : public BaseRenderer
{
public:
    explicit BatchTestRenderer(RendererKind kind, std::function<void(int)> render = {})
        : BaseRenderer(kind), m_Render(std::move(render))
    {
    }
    void Render(int subsetIndex, const VertexChannelBinding&) override
    {
        ++draws;
        if (m_Render)
            m_Render(subsetIndex);
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Orvel::Material> GetMaterial(int) const override { return PPtr<Orvel::Material>(); }

    int draws = 0;
    int renderMode = 0;

private:
    std::function<void(int)> m_Render;
};

// Puts a drawer into the batcher's table for the scope and restores the previous one.
class ScopedBatchDrawer
{
public:
    ScopedBatchDrawer(int kind, BatchDrawFunction drawer) : m_Kind(kind), m_Saved(DrawBatcher::GetDrawer(kind))
    {
        DrawBatcher::SetDrawer(kind, drawer);
    }
    ~ScopedBatchDrawer() { DrawBatcher::SetDrawer(m_Kind, m_Saved); }
    ScopedBatchDrawer(const ScopedBatchDrawer&) = delete;
    ScopedBatchDrawer& operator=(const ScopedBatchDrawer&) = delete;

private:
    int m_Kind;
    BatchDrawFunction m_Saved;
};

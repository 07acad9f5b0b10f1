#include "Runtime/Rendering/IntermediateRenderers.h"

#include "Runtime/Rendering/BaseRenderer.h"

IntermediateRenderers::IntermediateRenderers() : m_Entries(kMemRenderer), m_Bounds(kMemRenderer) {}

IntermediateRenderers::~IntermediateRenderers() { Clear(0); }

void IntermediateRenderers::Add(BaseRenderer* renderer, int32_t layer)
{
    SceneEntry entry{};
    entry.renderer = renderer;
    entry.layer = layer;
    entry.occlusionIndex = -1;
    // Doubling from one, as the scene's own arrays grow.
    if (m_Entries.Size() == m_Entries.Capacity())
    {
        const size_t capacity = m_Entries.Capacity() == 0 ? 1 : m_Entries.Capacity() * 2;
        m_Entries.Reserve(capacity);
        m_Bounds.Reserve(capacity);
    }
    m_Entries.PushBack(entry);
    m_Bounds.PushBack(renderer != nullptr ? renderer->GetWorldAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
}

void IntermediateRenderers::Clear(int32_t first)
{
    const int32_t count = GetCount();
    if (first < 0 || first >= count)
        return;
    for (int32_t i = first; i < count; ++i)
        delete m_Entries[static_cast<size_t>(i)].renderer;
    m_Entries.ResizeUninitialized(static_cast<size_t>(first));
    m_Bounds.ResizeUninitialized(static_cast<size_t>(first));
}

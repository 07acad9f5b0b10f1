#pragma once
// A list of one-frame renderers as culling reads it: scene entries and their world bounds, index for index.
// A camera keeps one for renderers only it draws, the culling scene one for renderers every camera draws.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Utilities/DynamicArray.h"

class IntermediateRenderers
{
public:
    IntermediateRenderers();
    ~IntermediateRenderers();
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Appends an entry with default fields and the renderer's world bounds.
    void Add(BaseRenderer* renderer, int32_t layer);
    // Deletes the renderers from index first on and cuts the list there.
    void Clear(int32_t first = 0);

    int32_t GetCount() const { return static_cast<int32_t>(m_Entries.Size()); }
    SceneEntry* GetEntries() { return m_Entries.Data(); }
    const AABB* GetBounds() const { return m_Bounds.Data(); }

private:
    DynamicArray<SceneEntry> m_Entries;
    DynamicArray<AABB> m_Bounds;
};

#pragma once
// The lights that are enabled and active, in the order they were added. Culling and every other walk go from
// first to last. Main thread only; not changed while a walk runs.
#include <vector>

#include "Runtime/Rendering/Light.h"

class LightList
{
public:
    // The process-wide list (made by the render settings class at start-up).
    static void Create();
    // Unlinks every light and frees the list.
    static void Destroy();

    // Unlinks the light when listed, then appends it.
    void Add(Light& light);
    void Remove(Light& light);
    // The listed lights of that type whose culling mask has the layer's bit, in list order.
    std::vector<Light*> GetLightsOfType(int type, int layer) const;

    Light* First() const { return m_First; }
    size_t Size() const { return m_Count; }

private:
    Light* m_First = nullptr;
    Light* m_Last = nullptr;
    size_t m_Count = 0;
};

// Null before Create and after Destroy.
LightList* GetLightListPtr();

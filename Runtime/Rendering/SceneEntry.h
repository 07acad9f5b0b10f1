#pragma once
// One renderer as culling sees it: a small fixed-size record kept beside its world bounds, so that culling
// reads flat arrays and touches no renderer object.
#include <cstdint>

class BaseRenderer;

typedef int32_t SceneHandle;

struct SceneEntry
{
    BaseRenderer* renderer; // null for a static placeholder whose renderer is gone
    int32_t layer;
    int32_t occlusionIndex; // -1 when none
    uint32_t lodGroupIndex; // 0 when none
    uint32_t lodMask;       // 0: not controlled by a LOD group
    bool wantsWillRender;
    bool dirty;
    bool pendingRemoval;
};

// Visibility state bits of an entry.
enum
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleSent = 4
};

#pragma once
// One camera's visible lights, always in this order: directional lights (the main one first), on-screen spot
// then point lights, off-screen spot then point lights. An entry's index is how the rest of the frame refers to
// it.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/DynamicArray.h"

class Light;

struct VisibleLight
{
    Light* light;
    void* shadowData;
    bool shadowsInView;
    bool onScreen;
    int32_t lightmapping;
    uint32_t cullingMask;
    bool crossesNear;
    bool crossesFar;
    AABB bounds;
    Rectf screenRect;
    bool hasCookie;
    int32_t renderMode;
    int32_t type;
    bool offScreen;
    float fade;
};

struct VisibleLightList
{
    VisibleLightList() : lights(kMemCulling) {}

    DynamicArray<VisibleLight> lights;
    bool hasMainDirectional = false;
    uint32_t directionalCount = 0;
    uint32_t onScreenSpotCount = 0;
    uint32_t onScreenPointCount = 0;
    uint32_t offScreenSpotCount = 0;
    uint32_t offScreenPointCount = 0;

    void Clear();
};

#pragma once
// How the visible lights that touch an object light it in the forward and vertex-lit loops: the main directional
// light, additive pixel lights, up to four vertex lights and spherical harmonics (with the ambient colour), kept
// in a block per object; and the shader constants and device lights set from a block when the object draws.
#include <cstdint>

#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/VisibleLights.h"

class GfxDevice;

// One object's lights, followed in its buffer by (addLightCount + vertexLightCount) light references: the pixel
// lights, then the vertex lights.
struct ForwardLightsBlock
{
    // Coefficient k of channel c at [k][c].
    float sh[9][3];
    const VisibleLight* mainLight;
    int32_t addLightCount;
    int32_t vertexLightCount;
    // 1, or the fade between the last pixel light and the first vertex light.
    float firstVertexLightFade;
    float lastVertexLightFade;

    const VisibleLight* const* GetLights() const { return reinterpret_cast<const VisibleLight* const*>(this + 1); }
    size_t GetSize() const { return sizeof(ForwardLightsBlock) + sizeof(VisibleLight*) * size_t(addLightCount + vertexLightCount); }
};

struct LightImportance
{
    uint32_t index;
    float importance;
};

// Highest first; equal importances keep their order and NaN counts as the lowest.
void SortLightsByImportance(LightImportance* out, const int32_t* indices, int count, const VisibleLightList& lights,
                            const Vector3f& objectCenter);

struct ForwardLightsOptions
{
    bool objectLightmapped;
    bool dualLightmaps;
    bool vertexLit;
    int pixelLightLimit;
    bool noPixelLights;
    // In the active colour space.
    float ambient[3];
};

// Appends one block and its references to the buffer; returns its offset.
size_t BuildForwardLights(DynamicArray<uint8_t>& buffer, const int32_t* indices, int count,
                          const VisibleLightList& lights, const VisibleRenderer& renderer,
                          const ForwardLightsOptions& options);
void AddLightToSH(const VisibleRenderer& renderer, const Light& light, float sh[9][3], float weight);
void SetSHConstants(const float sh[9][3], GfxDevice& device);
void SetupForwardBaseLights(const ForwardLightsBlock& block);
void SetupForwardAddLight(const Light& light, float fade);

// Vertex-lit selection: a count, then that many references.
size_t BuildVertexLights(DynamicArray<uint8_t>& buffer, const int32_t* indices, int count,
                         const VisibleLightList& lights, const VisibleRenderer& renderer);
void SetupVertexLights(int count, const VisibleLight* const* lights);

#pragma once
// Pre-pass lighting of a camera's opaque queue: a base pass writes every object's normal into a screen-size buffer,
// its depth and a stencil mark; each visible pixel light is then drawn as a shape into a light buffer, reading depth
// and normals, limited by the stencil marks; a final pass draws the objects again with the light buffer, their
// lightmaps, ambient and light probes. Objects whose shader has no pre-pass subshader go back to forward drawing.
#include <cstdint>

#include "Runtime/Rendering/RenderQueues.h"

class Light;
class RenderTexture;
struct VisibleLight;
struct VisibleLightList;

// The stencil bits the base pass writes and the light passes test.
enum
{
    kPrePassStencilObject = 128,
    kPrePassStencilRealtimeOnly = 64,
    kPrePassStencilBeyondShadows = 32,
    kPrePassStencilVolume = 16,
    kPrePassStencilWriteMask = 239,
};

// Which layers some light excludes, and the stencil bit each of the first four of them gets (3, 2, 1, 0).
struct LayerStencilTable
{
    uint32_t mask;
    int8_t bits[32]; // -1: none
    int count;
};
void BuildLayerStencilBits(LayerStencilTable& table, uint32_t exclusionMask);
// The complement of the AND of the lights' culling masks (a mask of 0 counts as all layers).
uint32_t LayerExclusionMaskOfLights();
// The stencil bits of the layers a culling mask excludes.
uint32_t LayerStencilBitsExcludedBy(const LayerStencilTable& table, uint32_t cullingMask);

// The base pass's stencil value of an object.
int PrePassStencilValue(bool lightmapped, bool probesCount, bool usesProbes, bool intermediate, bool beyondShadows,
                        int layer, const LayerStencilTable& table);

// A light's pass mode: 2 for area lights, else its lightmapping mode when it was actually baked, else 0.
int LightPassMode(const Light& light);
// The stencil passes of one light: how many, and each one's reference and read mask.
struct LightStencilPasses
{
    int count;
    int reference[2];
    int readMask[2];
};
LightStencilPasses PlanLightStencilPasses(int passMode, bool dualLightmaps, uint32_t layerBits);

namespace Orvel
{
class Material;
}
// The engine's material of one of the pre-pass's hidden shaders (lighting, shadow collection, depth-normals
// combine), made once per shader and kept for the process; none without the shader (said once when reportMissing)
// and for any other name.
Orvel::Material* PrePassMaterial(const char* shaderName, const char* resourceName, bool reportMissing);

class Camera;
class GfxDevice;
bool IsGLES2ClassDevice(const GfxDevice& device);
// Whether the camera's lights add up in a high-range light buffer: an HDR camera on a device whose HDR target format
// is a float one it can render to. Elsewhere the light buffer keeps the low-range encoding, which holds light above
// 1 too.
bool PrePassHDRLightBuffer(const Camera& camera);

// Built-in names the loop uses, registered once at start-up.
void RegisterPrePassNames();

namespace LightPrePassDrawer
{
struct Output
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* screenShadowTexture = nullptr;
    bool separateDepth = false;
};
// Lights and draws the opaque queue; remaining receives the entries without a pre-pass subshader.
void Run(CameraRenderQueues& queues, DynamicArray<QueueEntry>& opaque, DynamicArray<QueueEntry>& remaining,
         const VisibleLightList& lights, bool linear, Output& output);
} // namespace LightPrePassDrawer

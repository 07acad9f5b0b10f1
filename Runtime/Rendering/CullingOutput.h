#pragma once
// What a camera (or a shadow pass) hands to culling, and one camera's culling result: per renderer list the
// indices of the visible entries, the visible renderers with their transform info, and the per-object light
// runs. One output lives for one camera render.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Rendering/VisibleLights.h"
#include "Runtime/Utilities/DynamicArray.h"

class BaseRenderer;
class Shader;
struct CullingOutput;

enum
{
    kCullingPlaneCapacity = 10,
    kRendererListCount = 5
};

// The five renderer lists: static scene entries, dynamic scene entries, the scene's one-frame renderers, the
// camera's one-frame renderers, terrain renderers.
enum RendererListIndex
{
    kStaticRenderers = 0,
    kDynamicRenderers = 1,
    kSceneIntermediateRenderers = 2,
    kCameraIntermediateRenderers = 3,
    kTerrainRenderers = 4
};

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2
};

struct RendererList
{
    const AABB* bounds;
    SceneEntry* entries;
    int32_t count;
};

struct VisibleIndexList
{
    int32_t* indices;
    int32_t count;
    int32_t capacity;
};

struct VisibleRenderer
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale;
    int32_t transformType;
    BaseRenderer* renderer;
    float lodFade;
};

struct CullingInput
{
    Vector3f lodPosition;
    float lodFieldOfView;
    float orthographicSize;
    int32_t pixelHeight;
    Plane cullingPlanes[kCullingPlaneCapacity];
    int32_t planeCount;
    uint32_t cullingMask;
    float layerCullDistances[32];
    int32_t layerCullMode;
    bool orthographic;
    Matrix4x4f worldToClip;
    Vector3f eyePosition;
    RendererList lists[kRendererListCount];
    const uint8_t* lodMasks;
    int32_t lodMaskCount;
    bool useOcclusionForRenderers;
    bool useOcclusionForShadowCasters;
    bool useOcclusionForLights;
    bool skipLightmappedShadowCasters;
    bool cullPerObjectLights;
    bool cullLightsAndShadows;
    int32_t renderingPath;
    // The camera's output; for a shadow pass, the camera whose view the casters serve.
    CullingOutput* output;
    // Shadow passes of directional lights: the direction the light shines.
    Vector3f lightDirection;
    const void* occlusionData[2];
    void* queryHook;
    void* query;
    uint64_t queryFlags;
};

struct CullingOutput
{
    CullingOutput();
    ~CullingOutput();
    CullingOutput(const CullingOutput&) = delete;
    CullingOutput& operator=(const CullingOutput&) = delete;

    VisibleIndexList visible[kRendererListCount];
    void* occlusionVisibility;
    DynamicArray<VisibleRenderer> visibleRenderers;
    VisibleLightList visibleLights;
    // Renderer i's visible light indices are perObjectLightIndices[offsets[i] .. offsets[i + 1]).
    DynamicArray<int32_t> perObjectLightIndices;
    DynamicArray<int32_t> perObjectLightOffsets;
    DynamicArray<int32_t> shadowCastingLights;
    CullingInput input;
    DynamicArray<uint8_t> lodLevels;
    DynamicArray<float> lodFades;
    DynamicArray<SceneEntry> terrainEntries;
    DynamicArray<AABB> terrainBounds;
    // The owned ShadowCullData (culling label) when lights and shadows were culled, else null.
    void* shadowCullData;
    Shader* replacementShader;
    int32_t replacementTag;
    bool hasReplacementTag;
    bool cullingDone;
};

// Empties every field (arrays with the culling label, no storage).
void CreateCullingOutput(CullingOutput& output);
// Frees everything the output holds; it is empty afterwards.
void DestroyCullingOutput(CullingOutput& output);
// Gives visible list i storage for the capacity (count 0).
void AllocateVisibleIndices(CullingOutput& output, int list, int32_t capacity);

// The LOD fade of a renderer with no LOD mask: just below 1, so that no fade is applied.
constexpr float kNoLODFade = 0.999f;

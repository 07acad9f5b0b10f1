#pragma once
// The shadow map of one light: its size and format, the casters that go into it and where the shadow camera
// stands. Directional lights draw one split fitted around the camera's shadow range; the map is a temporary
// render texture the caller hands back to the pool once the receivers are drawn.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

class Camera;
class RenderTexture;
struct CullingOutput;
struct VisibleLight;

// Inner split distances and fractions for 1, 2 or 4 splits; entries past the count grow by 1.1 each.
void CalculateSplitDistances(int splitCount, float nearPlane, float farPlane, float outDistances[5],
                             float outFractions[5]);

struct ShadowMapSizeInput
{
    int lightType;
    float cameraPixelWidth, cameraPixelHeight;
    // The light's screen rectangle in pixels (spot and point lights).
    float lightPixelWidth, lightPixelHeight;
    int resolution;
    float videoMemoryMB;
    int maxTextureSize, maxCubeMapSize;
};
// The square edge of the map before the memory budget.
int ChooseShadowMapSize(const ShadowMapSizeInput& input);
// Halves the size until the estimated bytes fit the budget (KB); false when the map ends below 5 pixels.
bool FitShadowMapToBudget(int& width, int& height, int format, bool cube, double budgetKB);

// A 64-bit caster sort key: caster state, mesh, transform kind and depth (clip z / w; NaN counts as 0).
uint64_t MakeShadowCasterKey(int32_t casterStateKey, int meshKey, int transformType, float clipZ, float clipW);

// One caster part to draw: its key and where its object and part sit in the collected lists.
struct ShadowCasterSortEntry
{
    uint64_t key;
    uint32_t object;
    uint32_t part;
};
// Ascending keys, so equal caster states and meshes follow one another front to back.
void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count);

// Renders the light's shadow map for what the camera sees inside the receiver bounds; none when no map is
// needed or possible. outMatrices[0] maps world positions to map coordinates (xyz in 0..1).
RenderTexture* RenderShadowMap(Camera& camera, const CullingOutput& cameraOutput, const VisibleLight& light,
                               const MinMaxBox& receiverBounds, Matrix4x4f outMatrices[4]);

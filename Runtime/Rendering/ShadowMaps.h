#pragma once
// The shadow map of one light: its size and format, the casters that go into it and where the shadow camera
// stands. Directional lights draw one split (or cascades) fitted around the camera's shadow range, spot lights
// one view through their cone, point lights the six faces of a cube map of distances; the map is a temporary
// render texture the caller hands back to the pool once the receivers are drawn.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Rendering/ShadowCullData.h"

class BaseRenderer;
class Camera;
class RenderTexture;
class Shader;
namespace Orvel
{
class Material;
}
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

// Directional lights seen by a perspective camera split the shadowed range into the quality level's cascades
// (1, 2 or 4) where the device collects shadows on screen; every other light and camera has one split.
int ShadowSplitCount(const Camera& camera, int lightType);
// Where the splits lie in the map: 1 -> the whole map, 2 -> two tiles side by side, 4 -> a 2 x 2 atlas.
struct ShadowSplitLayout
{
    ShadowSplitLayout(int splitCount, int mapWidth, int mapHeight);
    // Scales and offsets map coordinates (0..1) into the split's tile, row by row from the bottom left.
    Matrix4x4f TileMatrix(int split) const;
    // The pixels a split draws (x, y, width, height): one split keeps the outermost ring clear.
    void Viewport(int split, int out[4]) const;

    int count, columns, rows, tileWidth, tileHeight;
};

// A point light's cube faces look 90 degrees wide from 1% of its range (at most 0.01) to just past the range.
void CalculatePointShadowClipPlanes(float range, float& outNear, float& outFar);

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

// Draws sorted caster (or collector) passes through the dynamic batcher, setting the pass up again only when the
// key's state bits (all but the depth) or the renderer's property overrides change; flushes when it ends.
class ShadowPassBatch
{
public:
    enum PassKind { kCaster, kCollector };
    explicit ShadowPassBatch(PassKind pass) : m_Pass(pass) {}
    ~ShadowPassBatch();
    ShadowPassBatch(const ShadowPassBatch&) = delete;
    ShadowPassBatch& operator=(const ShadowPassBatch&) = delete;
    void Draw(uint64_t key, BaseRenderer& renderer, Orvel::Material& material, Shader* shader, int subShader,
              int subset);

private:
    PassKind m_Pass;
    DrawBatcher m_Batcher;
    const VertexChannelBinding* m_Binding = nullptr;
    bool m_HavePrevious = false;
    uint64_t m_PreviousKey = 0;
    uint32_t m_PreviousHash = 0;
};

// Renders the light's shadow map for what the camera sees inside the receiver bounds; none when no map is
// needed or possible. outMatrices[k] maps world positions to split k's map coordinates (xyz in 0..1; identity
// for a split with nothing to cover, zero past the split count; point lights write none). outCascades, when given,
// receives the split state.
RenderTexture* RenderShadowMap(Camera& camera, const CullingOutput& cameraOutput, const VisibleLight& light,
                               const MinMaxBox& receiverBounds, Matrix4x4f outMatrices[4],
                               ShadowCascadeData* outCascades = nullptr);

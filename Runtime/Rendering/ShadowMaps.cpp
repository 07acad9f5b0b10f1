#include "Runtime/Rendering/ShadowMaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/SceneCulling.h"
#include "Runtime/Rendering/ShadowCasters.h"
#include "Runtime/Rendering/ShadowKeywords.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/TextureSettings.h"

namespace
{
// A pool texture handed back unless it is given to the caller.
struct PooledShadowMap
{
    RenderTexture* texture = nullptr;
    ~PooledShadowMap()
    {
        if (texture != nullptr)
            GetTempRenderTexturePool().ReleaseTempBuffer(texture);
    }
    RenderTexture* Keep()
    {
        RenderTexture* kept = texture;
        texture = nullptr;
        return kept;
    }
};

// The device's wireframe flag is off while the map is drawn.
struct AuxiliaryFlagOff
{
    GfxDevice& device;
    bool was;
    explicit AuxiliaryFlagOff(GfxDevice& d) : device(d), was(d.IsWireframeMode()) { device.SetWireframeMode(false); }
    ~AuxiliaryFlagOff() { device.SetWireframeMode(was); }
};

int NextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value && p < (1 << 30))
        p <<= 1;
    return p;
}

int ResolutionShift(int resolution) { return 3 - std::clamp(resolution, 0, 3); }

void RenderCasters(const ShadowCasterLists& casters, const Matrix4x4f& worldToClip, int index = 0)
{
    const uint32_t bit = 1u << std::clamp(index, 0, 31);
    DynamicArray<ShadowCasterSortEntry> entries(kMemTempAlloc);
    entries.Reserve(casters.parts.Size());
    for (uint32_t o = 0; o < casters.objects.Size(); ++o)
    {
        const ShadowCasterObject& object = casters.objects[o];
        if ((object.visibleMask & bit) == 0)
            continue;
        object.renderer->GetWorldAABB();
        const int transformType = object.renderer->GetTransformInfo().transformType;
        const Vector3f c = object.bounds.GetCenter();
        const float z = worldToClip.Get(2, 0) * c.x + worldToClip.Get(2, 1) * c.y + worldToClip.Get(2, 2) * c.z +
                        worldToClip.Get(2, 3);
        const float w = worldToClip.Get(3, 0) * c.x + worldToClip.Get(3, 1) * c.y + worldToClip.Get(3, 2) * c.z +
                        worldToClip.Get(3, 3);
        for (uint32_t p = 0; p < object.endPart - object.firstPart; ++p)
        {
            const ShadowCasterPart& part = casters.parts[object.firstPart + p];
            entries.PushBack(ShadowCasterSortEntry{MakeShadowCasterKey(part.material->GetShadowCasterStateKey(),
                                                                 object.renderer->GetMeshKey(), transformType, z, w),
                                             o, object.firstPart + p});
        }
    }
    if (entries.Empty())
        return;
    SortShadowCasterEntries(entries.Data(), entries.Size());
    GetGfxDevice().GetLiveStats().shadowCasters += int(entries.Size());
    ShadowPassBatch batch(ShadowPassBatch::kCaster);
    for (const ShadowCasterSortEntry& entry : entries)
    {
        const ShadowCasterPart& part = casters.parts[entry.part];
        batch.Draw(entry.key, *casters.objects[entry.object].renderer, *part.material, part.shader, part.subShader,
                   part.subset);
    }
}

// Where one split's shadow camera stands; false when the split has nothing to cover.
struct DirectionalSplit
{
    Matrix4x4f view, projection;
    float nearPlane, farPlane;
    // The sphere a stable-fit split covers; other splits keep a radius of -1e9.
    Vector3f sphereCentre{0, 0, 0};
    float sphereRadius = -1e9f;
};

// The split covers the fractions [fromFraction, toFraction] of the camera's shadowed range.
bool FitDirectionalSplit(Camera& camera, const Matrix4x4f& lightToWorldRotation, const MinMaxBox& casterBounds,
                         const MinMaxBox& receiverBounds, int tileWidth, int tileHeight, float fromFraction,
                         float toFraction, DirectionalSplit& split)
{
    const float nearClip = camera.GetNear(), farClip = camera.GetFar();
    const float shadowDistance = std::min(QualityShadowDistance(), farClip);
    if (!(farClip > nearClip))
        return false;
    Matrix4x4f projection;
    camera.GetProjectionForClipPlanes(projection, nearClip, farClip);
    Matrix4x4f clipToWorld;
    if (!InvertMatrixGeneral(projection * camera.GetWorldToCameraMatrix(), clipToWorld))
        return false;
    const bool stable = QualityShadowProjection() == 1;
    float stretch = 1.0f;
    if (stable)
    {
        Matrix4x4f inverseProjection;
        if (InvertMatrixGeneral(projection, inverseProjection))
        {
            const float x = inverseProjection.Get(0, 0) + inverseProjection.Get(0, 1) + inverseProjection.Get(0, 2) +
                            inverseProjection.Get(0, 3);
            const float y = inverseProjection.Get(1, 0) + inverseProjection.Get(1, 1) + inverseProjection.Get(1, 2) +
                            inverseProjection.Get(1, 3);
            const float z = inverseProjection.Get(2, 0) + inverseProjection.Get(2, 1) + inverseProjection.Get(2, 2) +
                            inverseProjection.Get(2, 3);
            const float w = inverseProjection.Get(3, 0) + inverseProjection.Get(3, 1) + inverseProjection.Get(3, 2) +
                            inverseProjection.Get(3, 3);
            const Vector3f corner = std::fabs(w) > 1e-7f ? Vector3f(x, y, z) / w : Vector3f(0, 0, 0);
            const float ratio = Magnitude(corner) / farClip;
            const float c = ratio * ratio;
            const float f = GetShadowFadeFactor(camera);
            if (c > 0.0f)
                stretch = (f + std::sqrt(f * f + c * (1.0f - 2.0f * f))) / c;
        }
    }
    const float covered = (shadowDistance * stretch - nearClip) / (farClip - nearClip);
    if (!(covered > 1e-5f))
        return false;
    Vector3f corners[8], slice[8];
    FrustumCornersFromMatrix(clipToWorld, corners);
    const float reach = std::min(covered, 1.0f);
    FrustumSliceCorners(corners, reach * fromFraction, reach * toFraction, slice);

    const Vector3f right = lightToWorldRotation.GetAxisX();
    const Vector3f up = lightToWorldRotation.GetAxisY();
    const Vector3f forward = lightToWorldRotation.GetAxisZ();
    // Close fit covers only the part of the slice where receivers are, with whatever lies towards the light
    // from it; a slice that misses the receivers has nothing to cover.
    std::vector<Vector3f> clipped;
    if (QualityShadowProjection() == 0)
    {
        ClipFrustumToBoxAndExtrude(slice, forward, receiverBounds, clipped);
        if (clipped.empty())
            return false;
    }
    else
        clipped.assign(slice, slice + 8);
    const MinMaxBox& placeBy = casterBounds.IsValid() ? casterBounds : receiverBounds;
    Vector3f eye = placeBy.GetCenter() - forward * (Magnitude(placeBy.GetExtent()) * 1.2f);

    Vector3f boxCorners[8];
    MinMaxBox::Union(casterBounds, receiverBounds).GetCorners(boxCorners);
    float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
    for (const Vector3f& p : boxCorners)
    {
        const float depth = Dot(p - eye, forward);
        lowest = std::min(lowest, depth);
        highest = std::max(highest, depth);
    }
    const float halfDepth = (highest - lowest) * 0.5f, midDepth = (highest + lowest) * 0.5f;

    float width, height, centreRight, centreUp;
    if (stable)
    {
        Vector3f centre;
        float radius = 0.0f;
        FrustumSliceBoundingSphere(slice, centre, radius);
        split.sphereCentre = centre;
        split.sphereRadius = radius;
        width = height = 2.0f * radius;
        centreRight = Dot(centre - eye, right);
        centreUp = Dot(centre - eye, up);
    }
    else
    {
        float minRight = std::numeric_limits<float>::infinity(), maxRight = -minRight;
        float minUp = minRight, maxUp = -minRight;
        for (const Vector3f& p : clipped)
        {
            const float r = Dot(p - eye, right), u = Dot(p - eye, up);
            minRight = std::min(minRight, r);
            maxRight = std::max(maxRight, r);
            minUp = std::min(minUp, u);
            maxUp = std::max(maxUp, u);
        }
        width = maxRight - minRight;
        height = maxUp - minUp;
        centreRight = (maxRight + minRight) * 0.5f;
        centreUp = (maxUp + minUp) * 0.5f;
    }
    // Points on a line give no width; a split without area or with a non-finite one is not drawn.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height) ||
        !(halfDepth > 0.0f) || !std::isfinite(halfDepth) || tileWidth <= 0 || tileHeight <= 0)
        return false;
    eye = eye + forward * midDepth + up * centreUp + right * centreRight;
    // Whole texels only, so the map does not shimmer when the camera moves.
    const double texelRight = double(width) / tileWidth, texelUp = double(height) / tileHeight;
    const double snapRight = std::fmod(double(Dot(right, eye)), texelRight);
    const double snapUp = std::fmod(double(Dot(up, eye)), texelUp);
    eye = eye - right * float(snapRight) - up * float(snapUp);
    eye = eye - forward * (halfDepth * 1.1f);

    split.nearPlane = 0.1f * halfDepth;
    split.farPlane = 2.2f * halfDepth;
    split.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, split.nearPlane,
                              split.farPlane);
    Matrix4x4f lightToWorld;
    lightToWorld.SetIdentity();
    for (int row = 0; row < 3; ++row)
    {
        lightToWorld.Get(row, 0) = right[row];
        lightToWorld.Get(row, 1) = up[row];
        lightToWorld.Get(row, 2) = -forward[row];
        lightToWorld.Get(row, 3) = eye[row];
    }
    return InvertMatrixGeneral(lightToWorld, split.view);
}
} // namespace

void CalculateSplitDistances(int splitCount, float nearPlane, float farPlane, float outDistances[5],
                             float outFractions[5])
{
    const int count = splitCount == 2 || splitCount == 4 ? splitCount : 1;
    outFractions[0] = 0.0f;
    outFractions[count] = 1.0f;
    if (count == 4)
    {
        outFractions[1] = 1.0f / 15.0f;
        outFractions[2] = 3.0f / 15.0f;
        outFractions[3] = 7.0f / 15.0f;
    }
    else if (count == 2)
        outFractions[1] = 1.0f / 3.0f;
    for (int i = 0; i <= count; ++i)
        outDistances[i] = nearPlane + (farPlane - nearPlane) * outFractions[i];
    outDistances[0] = nearPlane;
    outDistances[count] = farPlane;
    for (int i = count + 1; i < 5; ++i)
    {
        outDistances[i] = outDistances[i - 1] * 1.1f;
        outFractions[i] = outFractions[i - 1] * 1.1f;
    }
}

int ChooseShadowMapSize(const ShadowMapSizeInput& input)
{
    const bool large = input.videoMemoryMB >= 480.0f;
    const int shift = ResolutionShift(input.resolution);
    switch (input.lightType)
    {
    case kLightDirectional:
    {
        const int cap = std::min(large ? 4096 : 2048, input.maxTextureSize);
        const int edge = int(std::max(input.cameraPixelWidth, input.cameraPixelHeight));
        const int size = NextPowerOfTwo(int(float(edge) * 3.8f)) >> shift;
        return size < 32 ? 32 : std::min(cap, size);
    }
    case kLightSpot:
    case kLightPoint:
    {
        const bool spot = input.lightType == kLightSpot;
        const int cap = spot ? std::min(large ? 2048 : 1024, input.maxTextureSize)
                             : std::min(large ? 1024 : 512, input.maxCubeMapSize);
        const float edge = std::max(input.lightPixelWidth, input.lightPixelHeight) * (spot ? 2.0f : 1.0f);
        const float clamped = std::isfinite(edge) ? std::clamp(edge, 0.0f, float(1 << 30)) : 0.0f;
        const int size = NextPowerOfTwo(int(clamped)) >> shift;
        return size < 16 ? 16 : std::min(cap, size);
    }
    default: return 128;
    }
}

bool FitShadowMapToBudget(int& width, int& height, int format, bool cube, double budgetKB)
{
    while (double(RenderTextureMemorySize(width, height, 1, format, 1, cube ? 4 : 2, false)) / 1024.0 >= budgetKB)
    {
        const bool last = width < 10 || height <= 9;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= 5 && height >= 5;
}

int ShadowSplitCount(const Camera& camera, int lightType)
{
    if (lightType != kLightDirectional || camera.GetOrthographic() || !GetDeviceCapabilities().hasScreenSpaceShadows)
        return 1;
    QualitySettings* quality = FindQualitySettings();
    const int cascades = quality != nullptr ? quality->GetCurrent().shadowCascades : 1;
    return cascades == 2 || cascades == 4 ? cascades : 1;
}

void CalculatePointShadowClipPlanes(float range, float& outNear, float& outFar)
{
    outNear = std::min(range * 0.01f, 0.01f);
    outFar = range * 1.01f;
}

ShadowPassBatch::~ShadowPassBatch() { m_Batcher.Flush(); }

void ShadowPassBatch::Draw(uint64_t key, BaseRenderer& renderer, Orvel::Material& material, Shader* shader,
                           int subShader, int subset)
{
    renderer.GetWorldAABB();
    renderer.ApplyCustomProperties(material, shader, subShader);
    const uint64_t stateKey = key >> 14;
    if (!m_HavePrevious || stateKey != m_PreviousKey || renderer.GetCustomPropertiesHash() != m_PreviousHash)
    {
        m_Batcher.Flush();
        m_Binding = m_Pass == kCaster ? material.ApplyShadowCasterPassOfShader(shader, subShader)
                                      : material.ApplyShadowCollectorPassOfShader(shader, subShader);
        m_HavePrevious = true;
        m_PreviousKey = stateKey;
        m_PreviousHash = renderer.GetCustomPropertiesHash();
    }
    if (m_Binding != nullptr)
    {
        const TransformInfo& info = renderer.GetTransformInfo();
        m_Batcher.Add(&renderer, subset, *m_Binding, info.worldMatrix, info.transformType);
    }
}

void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count)
{
    std::sort(entries, entries + count,
              [](const ShadowCasterSortEntry& a, const ShadowCasterSortEntry& b) { return a.key < b.key; });
}

uint64_t MakeShadowCasterKey(int32_t casterStateKey, int meshKey, int transformType, float clipZ, float clipW)
{
    float depth = clipZ / clipW;
    if (!(depth > 0.0f))
        depth = 0.0f;
    const uint64_t depthBits = depth > 1.0f ? 0x3FFFu : uint64_t(depth * 16383.0f);
    return (uint64_t(uint32_t(casterStateKey)) << 32) | (uint64_t(uint32_t(meshKey) & 0xFFFFu) << 16) |
           (uint64_t(uint32_t(transformType) & 3u) << 14) | depthBits;
}

namespace
{
Matrix4x4f TextureScaleBias()
{
    Matrix4x4f scaleBias;
    scaleBias.SetIdentity();
    for (int row = 0; row < 3; ++row)
    {
        scaleBias.Get(row, row) = 0.5f;
        scaleBias.Get(row, 3) = 0.5f;
    }
    return scaleBias;
}

void SetProjectionParams(float nearPlane, float farPlane)
{
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
        global->SetVectorComponents(ShadowProjectionParamsID(), 0.0f, nearPlane, farPlane, 0.0f);
}

// The shadow camera of a spot light: its own view through its cone, from 4% of its range to the range.
struct SpotView
{
    Matrix4x4f view, projection;
    float nearPlane, farPlane;
};

bool FitSpotView(const Light& light, const Orvel::Transform& transform, SpotView& spot)
{
    const float range = light.GetRange();
    const float cotangent = light.GetSpotCotangent();
    if (!(range > 0.0f) || !std::isfinite(range) || !(cotangent > 0.0f) || !std::isfinite(cotangent))
        return false;
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(1, 1, -1));
    spot.view = mirror * transform.GetWorldToLocalUnscaled();
    spot.nearPlane = range * 0.04f;
    spot.farPlane = range;
    spot.projection.SetPerspectiveCotan(cotangent, spot.nearPlane, spot.farPlane);
    return true;
}

void PlanesOfMatrix(const Matrix4x4f& worldToClip, Plane planes[6])
{
    float extracted[6][4];
    FrustumPlanesFromMatrix(worldToClip.GetPtr(), extracted);
    for (int p = 0; p < 6; ++p)
        planes[p] = Plane(extracted[p][0], extracted[p][1], extracted[p][2], extracted[p][3]);
}

// A point light's six views.
struct PointView
{
    Vector3f position;
    float range;
    Matrix4x4f projection;
    float nearPlane, farPlane;
};

bool FitPointView(const Light& light, const Orvel::Transform& transform, PointView& point)
{
    point.range = light.GetRange();
    point.position = transform.GetPosition();
    if (!(point.range > 0.0f) || !std::isfinite(point.range) || !std::isfinite(Magnitude(point.position)))
        return false;
    CalculatePointShadowClipPlanes(point.range, point.nearPlane, point.farPlane);
    point.projection.SetPerspective(90.0f, 1.0f, point.nearPlane, point.farPlane);
    return true;
}

// The axes (right, up, back) of each cube face's view.
constexpr float kCubeFaceAxes[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

Matrix4x4f CubeFaceView(int face, const Vector3f& position)
{
    Matrix4x4f view;
    view.SetIdentity();
    for (int row = 0; row < 3; ++row)
    {
        const Vector3f axis(kCubeFaceAxes[face][row][0], kCubeFaceAxes[face][row][1], kCubeFaceAxes[face][row][2]);
        for (int column = 0; column < 3; ++column)
            view.Get(row, column) = axis[column];
        view.Get(row, 3) = -Dot(axis, position);
    }
    return view;
}

// The caster pass writes distances to the light while "SHADOWS_CUBE" is on; the keywords come back after.
class CubeCasterKeyword
{
public:
    CubeCasterKeyword() : m_Saved(GetGlobalKeywordMask())
    {
        const int index = ShadowKeywordIndex(kShadowsCube);
        if (index >= 0 && index < kMaxShaderKeywords)
            GetGlobalKeywordMask() |= ShaderKeywordMask(1) << index;
    }
    ~CubeCasterKeyword() { GetGlobalKeywordMask() = m_Saved; }
    CubeCasterKeyword(const CubeCasterKeyword&) = delete;
    CubeCasterKeyword& operator=(const CubeCasterKeyword&) = delete;

private:
    ShaderKeywordMask m_Saved;
};

void RenderPointFaces(const PointView& point, RenderTexture* map, int size, ShadowCasterLists& casters)
{
    GfxDevice& device = GetGfxDevice();
    const float positionRange[4] = {point.position.x, point.position.y, point.position.z, 1.0f / point.range};
    SetShadowBuiltinVector("_LightPositionRange", positionRange);
    SetProjectionParams(point.nearPlane, point.farPlane);
    CubeCasterKeyword keyword;
    // The faces' views keep the cube map's own axes, which mirror the picture of a camera's view: front faces wind
    // the other way round while they are drawn.
    device.SetUserFrontFaceFlip(true);
    const float white[4] = {1, 1, 1, 1};
    Matrix4x4f identity;
    identity.SetIdentity();
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(map, 0, face);
        device.SetViewport(0, 0, size, size);
        device.Clear(kClearColor | kClearDepth | kClearStencil, white, 1.0f, 0);
        const Matrix4x4f view = CubeFaceView(face, point.position);
        device.SetProjectionMatrix(point.projection.GetPtr());
        device.SetViewMatrix(view.GetPtr());
        const Matrix4x4f worldToClip = point.projection * view;
        Plane planes[6];
        PlanesOfMatrix(worldToClip, planes);
        // Only the four side planes decide: near and far enclose the whole range anyway.
        for (ShadowCasterObject& object : casters.objects)
            object.visibleMask = IntersectAABBPlanes(object.bounds, planes, 4) ? 1u : 0u;
        device.SetWorldMatrix(identity.GetPtr());
        RenderCasters(casters, worldToClip);
    }
    device.SetUserFrontFaceFlip(false);
}
} // namespace

RenderTexture* RenderShadowMap(Camera& camera, const CullingOutput& cameraOutput, const VisibleLight& visibleLight,
                               const MinMaxBox& receiverBounds, Matrix4x4f outMatrices[4],
                               ShadowCascadeData* outCascades)
{
    for (int i = 0; i < 4; ++i)
        outMatrices[i].SetIdentity();
    ShadowCascadeData unused;
    ShadowCascadeData& cascades = outCascades != nullptr ? *outCascades : unused;
    cascades = ShadowCascadeData();
    static_cast<ShadowCullData&>(cascades) = ShadowCullDataForCamera(camera, &cameraOutput);
    CalculateSplitDistances(1, camera.GetNear(), std::min(QualityShadowDistance(), camera.GetFar()),
                            cascades.splitDistances, cascades.splitFractions);
    for (float(&sphere)[4] : cascades.splitSpheres)
        sphere[3] = 1e18f;
    if (receiverBounds.IsEmpty() || !IsGfxDeviceCreated() || visibleLight.light == nullptr)
        return nullptr;
    const Light& light = *visibleLight.light;
    const int type = light.GetType();
    cascades.resolutionShift = ResolutionShift(light.GetShadowResolution());
    if (type != kLightDirectional && type != kLightSpot && type != kLightPoint)
        return nullptr;
    const bool spotLight = type == kLightSpot, pointLight = type == kLightPoint;
    GfxDevice& device = GetGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // A point light's distances go into the six faces of a colour cube map.
    if (pointLight && !caps.hasRenderToCubemap)
        return nullptr;
    const Rectf pixels = camera.GetPixelRect();
    ShadowMapSizeInput sizeInput{type,
                                 pixels.width,
                                 pixels.height,
                                 visibleLight.screenRect.width * pixels.width,
                                 visibleLight.screenRect.height * pixels.height,
                                 light.GetShadowResolution(),
                                 caps.videoMemoryMB,
                                 std::min(caps.maxTextureSize, caps.maxRenderTextureSize),
                                 caps.maxCubeMapSize};
    const int splitCount = ShadowSplitCount(camera, type);
    int width = ChooseShadowMapSize(sizeInput), height = splitCount == 2 ? width / 2 : width;
    const bool native = caps.hasNativeShadowMaps && caps.supportsRenderTextureFormat[kRTFormatShadowMap] &&
                        !(spotLight && caps.noNativeShadowMapsForSpotLights);
    const int format = pointLight ? kRTFormatARGB32 : (native ? kRTFormatShadowMap : kRTFormatDepth);
    const double usedKB =
        double(device.GetLiveStats().renderTextureBytes + device.GetLiveStats().textureBytes) / 1024.0;
    const double budgetKB = (double(caps.videoMemoryMB) * 1024.0 - usedKB) * 0.3;
    if (!FitShadowMapToBudget(width, height, format, pointLight, budgetKB))
        return nullptr;

    PooledShadowMap map;
    map.texture = GetTempRenderTexturePool().GetTempBuffer(width, height, kDepthFormat16, format,
                                                           pointLight ? TempRenderTexturePool::kCube : 0,
                                                           TempRenderTexturePool::kReadWriteLinear, 1);
    if (map.texture == nullptr)
        return nullptr;
    const bool soft = light.GetShadows().m_Type == kShadowSoft;
    map.texture->SetFilterMode(format == kRTFormatShadowMap && soft && !caps.noShadowMapFiltering
                                   ? kTexFilterBilinear
                                   : kTexFilterNearest);
    if (!map.texture->IsCreated() && !map.texture->Create())
        return nullptr;

    Orvel::Transform* transform = light.QueryComponent<Orvel::Transform>();
    if (transform == nullptr)
        return nullptr;
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(0, 0, 0), transform->GetRotation());
    ShadowCasterLists casters;
    MinMaxBox casterBounds;
    SpotView spot;
    PointView point;
    if (pointLight)
    {
        if (!FitPointView(light, *transform, point))
            return nullptr;
    }
    else if (spotLight && !FitSpotView(light, *transform, spot))
        return nullptr;
    {
        CullingOutput culled;
        CullShadowCasters(light, cascades, cameraOutput.input.skipLightmappedShadowCasters, culled);
        CollectShadowCasters(light, cascades, culled, casterBounds, casters);
    }
    if (casters.objects.Empty())
        return nullptr;

    AuxiliaryFlagOff auxiliary(device);
    const float white[4] = {1, 1, 1, 1};
    Matrix4x4f identity;
    identity.SetIdentity();
    if (pointLight)
    {
        RenderPointFaces(point, map.texture, width, casters);
        return map.Keep();
    }
    if (spotLight)
    {
        RenderTexture::SetActive(map.texture);
        device.SetViewport(0, 0, width, height);
        device.Clear(kClearColor | kClearDepth | kClearStencil, white, 1.0f, 0);
        device.SetProjectionMatrix(spot.projection.GetPtr());
        device.SetViewMatrix(spot.view.GetPtr());
        const float bias[4] = {light.GetShadows().m_Bias, 0.0f, 0.0f, 0.0f};
        SetShadowBuiltinVector("orvel_LightShadowBias", bias);
        SetProjectionParams(spot.nearPlane, spot.farPlane);
        const Matrix4x4f worldToClip = spot.projection * spot.view;
        outMatrices[0] = TextureScaleBias() * worldToClip;
        device.SetWorldMatrix(identity.GetPtr());
        RenderCasters(casters, worldToClip);
        return map.Keep();
    }

    const ShadowSplitLayout layout(splitCount, width, height);
    cascades.splitCount = splitCount;
    const float* fractions = cascades.splitFractions;
    CalculateSplitDistances(splitCount, camera.GetNear(), std::min(QualityShadowDistance(), camera.GetFar()),
                            cascades.splitDistances, cascades.splitFractions);
    DirectionalSplit splits[4];
    bool valid[4] = {};
    for (int k = 0; k < splitCount; ++k)
    {
        valid[k] = FitDirectionalSplit(camera, rotation, casterBounds, receiverBounds, layout.tileWidth,
                                       layout.tileHeight, fractions[k], fractions[k + 1], splits[k]);
        const Vector3f centre = valid[k] ? splits[k].sphereCentre : Vector3f(0, 0, 0);
        const float radius = valid[k] ? splits[k].sphereRadius : -1e9f;
        cascades.splitSpheres[k][0] = centre.x;
        cascades.splitSpheres[k][1] = centre.y;
        cascades.splitSpheres[k][2] = centre.z;
        cascades.splitSpheres[k][3] = radius * radius;
    }
    // Past the split count nothing is looked up.
    for (int k = splitCount; k < 4; ++k)
        for (int e = 0; e < 16; ++e)
            outMatrices[k].GetPtr()[e] = 0.0f;
    AssignCastersToSplits(casters.objects, valid, splitCount, rotation, rotation.GetAxisZ(), cascades,
                          QualityShadowProjection() != 0);
    RenderTexture::SetActive(map.texture);
    device.SetViewport(0, 0, width, height);
    device.Clear(kClearColor | kClearDepth | kClearStencil, white, 1.0f, 0);
    for (int k = 0; k < splitCount; ++k)
    {
        if (!valid[k])
            continue;
        const DirectionalSplit& split = splits[k];
        device.SetProjectionMatrix(split.projection.GetPtr());
        device.SetViewMatrix(split.view.GetPtr());
        // Element [2][2] of the column-major projection the device uses.
        const float projectionZZ = device.GetApiProjectionMatrix()[10];
        const float bias[4] = {-(light.GetShadows().m_Bias * projectionZZ), 1.0f, 0.0f, 0.0f};
        SetShadowBuiltinVector("orvel_LightShadowBias", bias);
        SetProjectionParams(split.nearPlane, split.farPlane);
        const Matrix4x4f worldToClip = split.projection * split.view;
        outMatrices[k] = layout.TileMatrix(k) * TextureScaleBias() * worldToClip;
        int viewport[4];
        layout.Viewport(k, viewport);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        device.SetWorldMatrix(identity.GetPtr());
        RenderCasters(casters, worldToClip, k);
    }
    return map.Keep();
}

ShadowSplitLayout::ShadowSplitLayout(int splitCount, int mapWidth, int mapHeight)
    : count(splitCount == 2 || splitCount == 4 ? splitCount : 1), columns(count == 1 ? 1 : 2),
      rows(count == 4 ? 2 : 1), tileWidth(mapWidth / columns), tileHeight(mapHeight / rows)
{
}

Matrix4x4f ShadowSplitLayout::TileMatrix(int split) const
{
    Matrix4x4f tile;
    tile.SetIdentity();
    tile.Get(0, 0) = 1.0f / float(columns);
    tile.Get(1, 1) = 1.0f / float(rows);
    tile.Get(0, 3) = float(split % columns) / float(columns);
    tile.Get(1, 3) = float(split / columns) / float(rows);
    return tile;
}

void ShadowSplitLayout::Viewport(int split, int out[4]) const
{
    // One split leaves the outermost pixel ring clear, so lookups past the edge read as lit.
    if (count == 1)
    {
        out[0] = 1;
        out[1] = 1;
        out[2] = tileWidth - 2;
        out[3] = tileHeight - 2;
        return;
    }
    out[0] = (split % columns) * tileWidth;
    out[1] = (split / columns) * tileHeight;
    out[2] = tileWidth;
    out[3] = tileHeight;
}

#include "Runtime/Rendering/LightCulling.h"

#include <cmath>
#include <limits>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Rendering/OcclusionCulling.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct LightCullSphere
{
    Vector3f center;
    float radius;
};

// A point or spot light on its way through the frustum test.
struct LightCullCandidate
{
    Light* light;
    LightCullSphere sphere;
    float fade;
};

struct LightCullCameraPlane
{
    Vector3f normal;
    float offset;
};

int LightCullingValue(const Light& light)
{
    if (light.GetType() == kLightArea)
        return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmapping() : 0;
}

bool LightCullBakedOnly(const Light& light) { return light.GetActuallyLightmapped() && light.GetLightmapping() == 2; }

// The apex and the four base corners of a spot light's pyramid in world space.
void LightCullSpotPoints(const Light& light, Vector3f points[5])
{
    Matrix4x4f lightToWorld;
    InvertMatrixAffine(light.GetWorldToLight(), lightToWorld);
    const float range = light.GetRange();
    const float s = range / light.GetSpotCotangent();
    points[0] = light.GetWorldPosition();
    points[1] = lightToWorld.MultiplyPoint3(Vector3f(-s, -s, range));
    points[2] = lightToWorld.MultiplyPoint3(Vector3f(s, -s, range));
    points[3] = lightToWorld.MultiplyPoint3(Vector3f(s, s, range));
    points[4] = lightToWorld.MultiplyPoint3(Vector3f(-s, s, range));
}

// False when nothing of the light volume projects in front of the near plane.
bool LightCullScreenRect(const Light& light, const ShadowCullData& shadow, Rectf& rect)
{
    Vector3f vertices[24];
    uint8_t counts[6];
    int polygonCount = 0;
    if (light.GetType() == kLightPoint)
    {
        const Vector3f c = light.GetWorldPosition();
        const float r = light.GetRange();
        Vector3f corners[8];
        AABB(c, Vector3f(r, r, r)).GetCorners(corners);
        // x fastest, then y, then z: the six faces as quads.
        static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (int f = 0; f < 6; ++f)
        {
            for (int k = 0; k < 4; ++k)
                vertices[f * 4 + k] = corners[kFaces[f][k]];
            counts[f] = 4;
        }
        polygonCount = 6;
    }
    else
    {
        Vector3f p[5];
        LightCullSpotPoints(light, p);
        const Vector3f packed[16] = {p[1], p[2], p[3], p[4], p[0], p[1], p[2], p[0],
                                     p[2], p[3], p[0], p[3], p[4], p[0], p[4], p[1]};
        for (int i = 0; i < 16; ++i)
            vertices[i] = packed[i];
        counts[0] = 4;
        counts[1] = counts[2] = counts[3] = counts[4] = 3;
        polygonCount = 5;
    }
    const Vector3f& view = shadow.viewDirection;
    const float d = Dot(view, shadow.cameraPosition + view * shadow.projectionNear);
    const Plane plane(view, -d - 0.0001f * (light.GetRange() + std::fabs(d)));
    MinMaxBox box;
    ProjectClippedPolygonBounds(vertices, counts, polygonCount, plane, shadow.cameraWorldToClip, box);
    rect = Rectf((box.m_Min.x + 1.0f) * 0.5f, (box.m_Min.y + 1.0f) * 0.5f, (box.m_Max.x - box.m_Min.x) * 0.5f,
                 (box.m_Max.y - box.m_Min.y) * 0.5f);
    return box.m_Max.x > box.m_Min.x || box.m_Max.y > box.m_Min.y;
}

void LightCullCommonFields(VisibleLight& entry, Light& light)
{
    entry.light = &light;
    entry.shadowData = nullptr;
    entry.lightmapping = LightCullingValue(light);
    entry.cullingMask = light.GetCullingMask();
    entry.hasCookie = light.GetCookie() != nullptr;
    entry.renderMode = light.GetRenderMode();
    entry.type = light.GetType();
    entry.crossesNear = false;
    entry.crossesFar = false;
}

void LightCullAddDirectional(VisibleLightList& out, Light& light)
{
    VisibleLight entry;
    LightCullCommonFields(entry, light);
    const float inf = std::numeric_limits<float>::infinity();
    entry.shadowsInView = true;
    entry.onScreen = true;
    entry.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
    entry.screenRect = Rectf(0, 0, 1, 1);
    entry.offScreen = false;
    entry.fade = 1.0f;
    out.lights.PushBack(entry);
}

void LightCullFill(VisibleLightList& out, const LightCullCameraPlane& camera, const ShadowCullData& shadow,
                   bool shadowsPossible, const LightCullCandidate& candidate, bool onScreen, const Rectf& rect)
{
    Light& light = *candidate.light;
    VisibleLight entry;
    LightCullCommonFields(entry, light);
    entry.onScreen = onScreen;
    entry.offScreen = !onScreen;
    entry.screenRect = rect;
    entry.fade = candidate.fade;
    const Vector3f& c = candidate.sphere.center;
    const float r = candidate.sphere.radius;
    const float t = Dot(camera.normal, c) + camera.offset;
    float nearest = t - r;
    const float nearLimit = shadow.cameraNear * 1.001f, farLimit = shadow.cameraFar * 0.999f;
    if (light.GetType() == kLightPoint)
    {
        entry.bounds = AABB(c, Vector3f(r, r, r));
        entry.crossesNear = t - 1.27f * r <= nearLimit;
        entry.crossesFar = t + 1.27f * r >= farLimit;
    }
    else
    {
        Vector3f p[5];
        LightCullSpotPoints(light, p);
        float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
        MinMaxBox box;
        for (const Vector3f& point : p)
        {
            const float depth = Dot(camera.normal, point) + camera.offset;
            lowest = depth < lowest ? depth : lowest;
            highest = depth > highest ? depth : highest;
            box.Encapsulate(point);
        }
        entry.crossesNear = lowest <= nearLimit;
        entry.crossesFar = highest >= farLimit;
        nearest = lowest > t - r ? lowest : t - r;
        if (nearest > shadow.cameraFar)
        {
            entry.onScreen = false;
            entry.screenRect = Rectf(0, 0, 0, 0);
        }
        entry.bounds = AABB(box.GetCenter(), box.GetExtent());
    }
    bool shadows = false;
    if (nearest < shadow.shadowDistance)
    {
        shadows = shadowsPossible;
        if (shadows && shadow.useSphereCulling)
        {
            const float reach = r + shadow.shadowCullRadius;
            if (SqrMagnitude(c - shadow.shadowCullCenter) > reach * reach || !IsInShadowRange(shadow, entry.bounds))
                shadows = false;
        }
    }
    entry.shadowsInView = shadows;
    if (entry.lightmapping == 1 && !shadows)
    {
        entry.onScreen = false;
        entry.screenRect = Rectf(0, 0, 0, 0);
    }
    out.lights.PushBack(entry);
}

float LightCullImportanceOfDirectional(const Light& light)
{
    if (light.GetRenderMode() == kLightRenderNotPixel || light.GetType() == kLightArea || LightCullBakedOnly(light))
        return 0.0f;
    const StoredColorRGBAf& c = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.GetShadows().m_Type != 0)
        importance *= 16.0f;
    return importance;
}

// Distance of the sphere centre outside the planes (0 inside all of them).
float LightCullOutsideDistance(const CullingInput& input, const Vector3f& center)
{
    float nearest = -std::numeric_limits<float>::infinity();
    bool outside = false;
    for (int i = 0; i < input.planeCount; ++i)
    {
        const float distance = input.cullingPlanes[i].GetDistanceToPoint(center);
        if (distance < 0.0f && distance > nearest)
        {
            nearest = distance;
            outside = true;
        }
    }
    return outside ? -nearest : 0.0f;
}
} // namespace

void VisibleLightList::Clear()
{
    lights.ResizeUninitialized(0);
    hasMainDirectional = false;
    directionalCount = onScreenSpotCount = onScreenPointCount = offScreenSpotCount = offScreenPointCount = 0;
}

namespace
{
// Visible lights whose box the camera's depth buffer hides, or whose sphere touches no cell the camera reaches,
// are dropped; the fading ones stay.
void LightCullOcclusion(const CullingInput& input, DynamicArray<LightCullCandidate>& visible)
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    occlusion::VisibilityResult* result = input.output != nullptr ? GetOcclusionVisibility(*input.output) : nullptr;
    auto* query = static_cast<occlusion::Query*>(input.query);
    if (kit == nullptr || result == nullptr || query == nullptr || visible.Empty())
        return;
    DynamicArray<float> spheres(kMemCulling);
    DynamicArray<int32_t> indices(kMemCulling);
    for (size_t i = 0; i < visible.Size(); ++i)
    {
        const LightCullSphere& sphere = visible[i].sphere;
        const Vector3f& c = sphere.center;
        const float r = sphere.radius;
        const float min[3] = {c.x - r, c.y - r, c.z - r}, max[3] = {c.x + r, c.y + r, c.z + r};
        spheres.PushBack(c.x);
        spheres.PushBack(c.y);
        spheres.PushBack(c.z);
        spheres.PushBack(r);
        if (kit->boxVisible(result->depthBuffer, min, max) != 0)
            indices.PushBack(int32_t(i));
    }
    occlusion::IndexList list{indices.Data(), int32_t(indices.Size()), int32_t(indices.Size())};
    kit->lightSpheres(query, list, spheres.Data(), int32_t(visible.Size()), *result->clusters);
    DynamicArray<LightCullCandidate> kept(kMemCulling);
    for (int32_t i = 0; i < list.Count(); ++i)
        kept.PushBack(visible[size_t(list.storage[i])]);
    visible.Swap(kept);
}
} // namespace

void CullLights(const CullingInput& input, const ShadowCullData& shadow, VisibleLightList& out)
{
    out.Clear();
    LightList* list = GetLightListPtr();
    if (list == nullptr)
        return;
    const LightCullCameraPlane camera{shadow.viewDirection, -Dot(shadow.viewDirection, shadow.cameraPosition)};
    const bool shadowsPossible = shadow.shadowDistance > shadow.cameraNear;

    const size_t count = list->Size();
    DynamicArray<Light*> directional(kMemCulling);
    DynamicArray<LightCullCandidate> candidates(kMemCulling);
    DynamicArray<LightCullCandidate> visible(kMemCulling);
    DynamicArray<LightCullCandidate> fading(kMemCulling);
    directional.Reserve(count);
    candidates.Reserve(count);
    visible.Reserve(count);
    fading.Reserve(count * 2);
    for (Light* light = list->First(); light != nullptr; light = light->m_ListNext)
    {
        const int type = light->GetType();
        // Written so that a NaN intensity is skipped too.
        if (type == kLightArea || LightCullBakedOnly(*light) || (shadow.cullingMask & light->GetCullingMask()) == 0 ||
            !(light->GetIntensity() >= 0.01f) || !light->IsValidToRender())
            continue;
        if (type == kLightDirectional)
            directional.PushBack(light);
        else if (type == kLightSpot || type == kLightPoint)
        {
            const float radius = light->GetRange() * (type == kLightSpot ? light->GetSpotSecant() : 1.0f);
            candidates.PushBack(LightCullCandidate{light, LightCullSphere{light->GetWorldPosition(), radius}, 1.0f});
        }
        else
            ErrorStringObject("Unsupported light type", light->GetInstanceID());
    }

    for (const LightCullCandidate& candidate : candidates)
    {
        const float r = candidate.sphere.radius;
        const float outside = LightCullOutsideDistance(input, candidate.sphere.center);
        if (outside < r)
            visible.PushBack(candidate);
        else if (outside < 2.0f * r)
        {
            LightCullCandidate faded = candidate;
            faded.fade = 1.0f - (outside - r) / r;
            fading.PushBack(faded);
        }
    }
    if (input.useOcclusionForLights)
        LightCullOcclusion(input, visible);

    out.lights.Reserve(directional.Size() + visible.Size() + fading.Size());

    int main = -1;
    float best = 0.0f;
    for (size_t i = 0; i < directional.Size(); ++i)
    {
        const float importance = LightCullImportanceOfDirectional(*directional[i]);
        if (importance > best)
        {
            best = importance;
            main = static_cast<int>(i);
        }
    }
    out.hasMainDirectional = main >= 0;
    if (main >= 0)
        LightCullAddDirectional(out, *directional[main]);
    for (size_t i = 0; i < directional.Size(); ++i)
        if (static_cast<int>(i) != main)
            LightCullAddDirectional(out, *directional[i]);
    out.directionalCount = static_cast<uint32_t>(out.lights.Size());

    const int kinds[2] = {kLightSpot, kLightPoint};
    for (int kind : kinds)
        for (const LightCullCandidate& candidate : visible)
        {
            if (candidate.light->GetType() != kind)
                continue;
            Rectf rect;
            if (!LightCullScreenRect(*candidate.light, shadow, rect))
            {
                fading.PushBack(candidate);
                continue;
            }
            if (!(rect.width > 1e-5f && rect.height > 1e-5f))
                continue;
            LightCullFill(out, camera, shadow, shadowsPossible, candidate, true, rect);
            (kind == kLightSpot ? out.onScreenSpotCount : out.onScreenPointCount) += 1;
        }
    for (int kind : kinds)
        for (const LightCullCandidate& candidate : fading)
        {
            if (candidate.light->GetType() != kind)
                continue;
            LightCullFill(out, camera, shadow, shadowsPossible, candidate, false, Rectf(0, 0, 0, 0));
            (kind == kLightSpot ? out.offScreenSpotCount : out.offScreenPointCount) += 1;
        }
}

void CullLightsForRenderer(const VisibleLightList& lights, const AABB& worldBounds, const AABB& localBounds,
                           const VisibleRenderer& renderer, int rendererKind, uint32_t layerBit, bool lightmapped,
                           bool dualLightmaps, float invScale, DynamicArray<int32_t>& indices)
{
    const size_t count = lights.lights.Size();
    for (size_t i = 0; i < count; ++i)
    {
        const VisibleLight& entry = lights.lights[i];
        const bool bakedAway = lightmapped && entry.lightmapping == 1 && !dualLightmaps;
        if ((entry.cullingMask & layerBit) == 0 || bakedAway)
            continue;
        if (i < lights.directionalCount)
        {
            indices.PushBack(static_cast<int32_t>(i));
            continue;
        }
        const Vector3f offset = entry.bounds.GetCenter() - worldBounds.GetCenter();
        const Vector3f reach = entry.bounds.GetExtent() + worldBounds.GetExtent();
        if (!(std::fabs(offset.x) < reach.x && std::fabs(offset.y) < reach.y && std::fabs(offset.z) < reach.z))
            continue;
        const Light& light = *entry.light;
        if (entry.type == kLightSpot)
        {
            const float range = light.GetRange();
            const float n = std::fmax(range * 1e-5f, 1e-4f), f = range;
            Matrix4x4f projection;
            projection.SetPerspectiveCotan(light.GetSpotCotangent(), n, f);
            Matrix4x4f mirror;
            mirror.SetScale(Vector3f(1, 1, -1));
            const Matrix4x4f full = projection * mirror * light.GetWorldToLight() * renderer.worldMatrix;
            float extracted[6][4];
            FrustumPlanesFromMatrix(full.GetPtr(), extracted);
            Plane planes[6];
            for (int p = 0; p < 6; ++p)
                planes[p] = Plane(extracted[p][0], extracted[p][1], extracted[p][2], extracted[p][3]);
            if (IntersectAABBFrustum(localBounds, planes))
                indices.PushBack(static_cast<int32_t>(i));
            continue;
        }
        if (rendererKind == 4)
        {
            indices.PushBack(static_cast<int32_t>(i));
            continue;
        }
        const Matrix4x4f& m = renderer.worldMatrix;
        const Vector3f toLight = light.GetWorldPosition() - m.GetPosition();
        const float s2 = invScale * invScale;
        const Vector3f local(Dot(m.GetAxisX(), toLight) * s2, Dot(m.GetAxisY(), toLight) * s2,
                             Dot(m.GetAxisZ(), toLight) * s2);
        const float radius = light.GetRange() * invScale;
        if (PointAABBSqrDistance(local, localBounds) < radius * radius)
            indices.PushBack(static_cast<int32_t>(i));
    }
}

void SetLightScissorRect(const Rectf& lightRect, const Rectf& cameraPixelRect, bool withoutOrigin, GfxDevice& device)
{
    const float w = cameraPixelRect.width, h = cameraPixelRect.height;
    float rect[4] = {lightRect.x * w, lightRect.y * h, lightRect.width * w, lightRect.height * h};
    if (!withoutOrigin)
    {
        rect[0] += cameraPixelRect.x;
        rect[1] += cameraPixelRect.y;
    }
    const RectInt flipped = FlipScreenRect(device, RectfToRectInt(rect));
    device.SetScissorRect(flipped.x, flipped.y, flipped.width, flipped.height);
}

void SetLightScissorEnabled(bool enabled, const int rect[4], GfxDevice& device)
{
    if (enabled)
        device.SetScissorRect(rect[0], rect[1], rect[2], rect[3]);
    else
        device.DisableScissor();
}

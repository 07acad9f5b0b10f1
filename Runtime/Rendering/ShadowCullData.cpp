#include "Runtime/Rendering/ShadowCullData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ShadowKeywords.h"

// The culling output frees the data with its label alone.
static_assert(std::is_trivially_destructible_v<ShadowCullData>, "shadow cull data holds no owning members");

namespace
{
// A projection is a plain perspective through the eye when each far corner lies on the ray from the eye through
// its near corner, scaled by far / near; oblique or shifted projections are not.
bool IsPlainPerspective(const Vector3f corners[8], const Vector3f& eye, float nearPlane, float farPlane)
{
    if (!(nearPlane > 0.0f))
        return true;
    const float scale = farPlane / nearPlane;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        const Vector3f projected = eye + (nearCorner - eye) * scale;
        if (SqrMagnitude(projected - farCorner) > 0.01f * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}
} // namespace

void CalculateShadowCullData(Camera& camera, const Vector3f& cameraPosition, const ShadowReplacement& replacement,
                             const CullingInput* cullingInput, ShadowCullData& data)
{
    QualitySettings* quality = FindQualitySettings();
    const float qualityDistance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    data.camera = &camera;
    data.shadowDistance = std::min(camera.GetFar(), qualityDistance);
    data.cameraPosition = cameraPosition;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const float length = Magnitude(forward);
    data.viewDirection = length > 1e-5f ? forward / length : Vector3f(0, 0, 0);
    const Rectf pixels = camera.GetPixelRect();
    data.viewWidth = pixels.width;
    data.viewHeight = pixels.height;
    data.projectionNear = camera.GetProjectionNear();
    data.projectionFar = camera.GetProjectionFar();
    data.farPlaneRatio = data.projectionFar > 0.0f ? data.shadowDistance / data.projectionFar : 0.0f;

    data.cameraWorldToClip = camera.GetWorldToClipMatrix();
    data.shadowWorldToClip = data.cameraWorldToClip;
    if (!InvertMatrixGeneral(data.shadowWorldToClip, data.clipToWorld))
        data.clipToWorld.SetIdentity();
    Vector3f corners[8];
    FrustumCornersFromMatrix(data.clipToWorld, corners);
    if (!IsPlainPerspective(corners, cameraPosition, data.projectionNear, data.projectionFar))
    {
        Matrix4x4f projection;
        camera.GetProjectionForClipPlanes(projection, camera.GetNear(), camera.GetFar());
        data.shadowWorldToClip = projection * camera.GetWorldToCameraMatrix();
        if (!InvertMatrixGeneral(data.shadowWorldToClip, data.clipToWorld))
            data.clipToWorld.SetIdentity();
    }

    float base = 0.0f;
    Camera::CalculateFrustumPlanes(&camera, data.shadowCullPlanes, data.shadowWorldToClip, base, false,
                                   data.shadowDistance);
    data.farPlaneBase = base;
    std::copy(data.shadowCullPlanes, data.shadowCullPlanes + 6, data.cameraCullPlanes);
    data.cameraCullPlanes[5].d = base + camera.GetFar();

    data.shadowCullCenter = cameraPosition;
    data.shadowCullRadius = 1e15f;
    data.useSphereCulling = CalculateShadowFadeSphere(camera, data.shadowCullCenter, data.shadowCullRadius) ? 1 : 0;
    if (data.useSphereCulling == 0)
        data.shadowCullRadius = 1e15f;
    data.shadowCullSquareRadius = data.shadowCullRadius * data.shadowCullRadius;

    std::memcpy(data.layerCullDistances, camera.GetLayerCullDistances(), sizeof(data.layerCullDistances));
    data.layerCullSpherical = camera.GetLayerCullSpherical();
    data.replacementShader = replacement.shader;
    data.replacementTag = replacement.tag;
    data.hasReplacementTag = replacement.hasTag;
    data.sceneCullingInput = cullingInput;

    data.cullingMask = camera.GetCullingMask();
    data.cameraNear = camera.GetNear();
    data.cameraFar = camera.GetFar();
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (data.useSphereCulling != 0)
    {
        if (SqrMagnitude(bounds.GetCenter() - data.shadowCullCenter) < data.shadowCullSquareRadius)
            return true;
        return PointAABBSqrDistance(data.shadowCullCenter, bounds) <= data.shadowCullSquareRadius;
    }
    // Not wholly behind the far shadow plane: the box's nearest extent along the plane normal reaches it.
    const Plane& far = data.shadowCullPlanes[5];
    const Vector3f centre = bounds.GetCenter(), extent = bounds.GetExtent();
    const float reach = std::fabs(far.normal.x) * extent.x + std::fabs(far.normal.y) * extent.y +
                        std::fabs(far.normal.z) * extent.z;
    return far.GetDistanceToPoint(centre) + reach >= 0.0f;
}

const ShadowCullData* GetShadowCullData(const CullingOutput& output)
{
    return static_cast<const ShadowCullData*>(output.shadowCullData);
}

ShadowCullData ShadowCullDataForCamera(Camera& camera, const CullingOutput* output)
{
    if (output != nullptr)
        if (const ShadowCullData* data = GetShadowCullData(*output))
            return *data;
    ShadowCullData data{};
    const ShadowReplacement replacement{output != nullptr ? output->replacementShader : nullptr,
                                        output != nullptr ? output->replacementTag : 0,
                                        output != nullptr && output->hasReplacementTag};
    CalculateShadowCullData(camera, camera.GetPosition(), replacement, output != nullptr ? &output->input : nullptr,
                            data);
    return data;
}

void AllocateShadowCullData(Camera& camera, CullingOutput& output)
{
    FreeWithLabel(output.shadowCullData, kMemCulling);
    output.shadowCullData = nullptr;
    void* memory = MallocWithLabel(sizeof(ShadowCullData), alignof(ShadowCullData), kMemCulling, 0, "", __LINE__);
    if (memory == nullptr)
        return;
    std::memset(memory, 0, sizeof(ShadowCullData));
    ShadowCullData* data = new (memory) ShadowCullData();
    const ShadowReplacement replacement{output.replacementShader, output.replacementTag, output.hasReplacementTag};
    CalculateShadowCullData(camera, camera.GetPosition(), replacement, &output.input, *data);
    // Occlusion results of this cull are read back by caster culling through this link.
    if ((output.input.occlusionData[0] != nullptr || output.input.occlusionData[1] != nullptr) &&
        output.occlusionVisibility != nullptr)
        data->visibilityCullingOutput = &output;
    output.shadowCullData = data;
}

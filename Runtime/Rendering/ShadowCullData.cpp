#include "Runtime/Rendering/ShadowCullData.h"

#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"

void SetupShadowCullData(Camera& camera, ShadowCullData& data)
{
    data.camera = &camera;
    data.cullingMask = camera.GetCullingMask();
    data.cameraNear = camera.GetNear();
    data.cameraFar = camera.GetFar();
    data.worldToClip = camera.GetWorldToClipMatrix();
    data.eyePosition = camera.GetPosition();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const float length = Magnitude(forward);
    data.viewDirection = length > 1e-5f ? forward / length : Vector3f(0, 0, 1);
    data.projectionNear = camera.GetProjectionNear();
    QualitySettings* quality = FindQualitySettings();
    const float distance = quality != nullptr ? quality->GetShadowDistance() : 0.0f;
    data.shadowDistance = distance < camera.GetFar() ? distance : camera.GetFar();
    data.shadowCullCenter = Vector3f(0, 0, 0);
    data.shadowCullRadius = 0.0f;
    data.useSphereCulling = false;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (data.useSphereCulling)
    {
        const float reach = data.shadowCullRadius;
        return PointAABBSqrDistance(data.shadowCullCenter, bounds) <= reach * reach;
    }
    return PointAABBSqrDistance(data.eyePosition, bounds) <= data.shadowDistance * data.shadowDistance;
}

#pragma once
// What a camera's cull knows about shadows, as light culling reads it: the camera's mask and clip distances, its
// world-to-clip matrix, position and view direction, the shadow distance and the shadow culling sphere. Casters come
// with each shadow map; the shadow-range test admits bounds within the shadow distance of the eye (or inside the culling sphere).
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;

struct ShadowCullData
{
    const Camera* camera;
    uint32_t cullingMask;
    float cameraNear;
    float cameraFar;
    Matrix4x4f worldToClip;
    Vector3f eyePosition;
    Vector3f viewDirection;
    float projectionNear;
    float shadowDistance;
    Vector3f shadowCullCenter;
    float shadowCullRadius;
    bool useSphereCulling;
};

// Fills the data from the camera and the current quality level.
void SetupShadowCullData(Camera& camera, ShadowCullData& data);
// Whether bounds may cast or receive shadows in the data's range.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);

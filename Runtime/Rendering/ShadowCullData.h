#pragma once
// What a camera's cull knows about shadows, prepared once per camera and kept in its culling output: the camera's
// matrices, position and view direction, its planes with the far plane at the far clip and at the shadow distance,
// its layer cull distances, the fade sphere, and the replacement-shader set-up casters are drawn with. Light culling
// and the render loops read it; each shadowed light copies it into its cascade data.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Shader;
struct CullingInput;
struct CullingOutput;

struct ShadowCullData
{
    const Camera* camera;
    Matrix4x4f clipToWorld;
    // The camera's world-to-clip, or its plain projection when the camera's is not a perspective through its eye.
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f cameraPosition;
    Vector3f viewDirection;
    float viewWidth, viewHeight;
    float layerCullDistances[32];
    bool layerCullSpherical;
    // The far planes' distance term is this base plus the distance along the view direction.
    float farPlaneBase;
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    Vector3f shadowCullCenter;
    float shadowCullRadius;
    float shadowCullSquareRadius;
    int32_t useSphereCulling;
    float shadowDistance;
    float projectionNear, projectionFar;
    float farPlaneRatio;
    const CullingOutput* visibilityCullingOutput;
    const CullingInput* sceneCullingInput;
    Shader* replacementShader;
    int32_t replacementTag;
    bool hasReplacementTag;
    // The camera's mask and clip distances as light culling reads them, so it needs no camera of its own.
    uint32_t cullingMask;
    float cameraNear, cameraFar;
};

// A light's copy of the camera's shadow data, then what receivers of its splits read besides their matrices: the
// splits' view distances (entries past the count grow by 1.1) and, with stable fit, the sphere each split covers
// (centre, radius squared); a split without a sphere holds centre 0 and a radius no point lies outside.
struct ShadowCascadeData : ShadowCullData
{
    int splitCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    float splitSpheres[4][4] = {};
    // 3 minus the light's shadow resolution: how many times the map edge halves from the largest.
    int resolutionShift = 0;
};

// The camera's replacement-shader set-up casters are collected with.
struct ShadowReplacement
{
    Shader* shader;
    int32_t tag;
    bool hasTag;
};

// Fills the data from the camera, the current quality level and the camera's culling input (which may be null).
void CalculateShadowCullData(Camera& camera, const Vector3f& cameraPosition, const ShadowReplacement& replacement,
                             const CullingInput* cullingInput, ShadowCullData& data);
// Whether bounds may receive shadows: inside or meeting the fade sphere when it is used, otherwise not wholly
// beyond the far shadow plane.
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);
// The shadow data of a finished cull, or null when it asked for no lights and shadows.
const ShadowCullData* GetShadowCullData(const CullingOutput& output);
// The output's shadow data, or (without one) the camera's computed afresh.
ShadowCullData ShadowCullDataForCamera(Camera& camera, const CullingOutput* output);
// Allocates (culling label, zeroed) and fills the output's shadow data from the camera; the output owns it.
void AllocateShadowCullData(Camera& camera, CullingOutput& output);

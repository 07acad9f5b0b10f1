#pragma once
// Which renderers cast into one light's shadow map, and with which material passes. Casters are culled by the
// planes that bound everything able to throw a shadow into the camera's shadow range: the camera planes facing the
// light and the silhouette planes through the frustum edges between facing and turned-away planes.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/DynamicArray.h"

class BaseRenderer;
class Light;
class Shader;
namespace Orvel
{
class Material;
}
struct CullingOutput;
struct ShadowCascadeData;
struct ShadowCullData;

constexpr int kMaxShadowCasterPlanes = 10;

// One material slot that can cast: the renderer's subset, the shader and subshader to draw with, the material.
struct ShadowCasterPart
{
    int subset;
    Shader* shader;
    int subShader;
    Orvel::Material* material;
};

// One renderer casting into the light: its bounds, its parts [firstPart, endPart) and the splits or cube face it
// is drawn into (bit n).
struct ShadowCasterObject
{
    BaseRenderer* renderer;
    AABB bounds;
    uint32_t firstPart;
    uint32_t endPart;
    uint32_t visibleMask;
};

// What one shadow map collects, in temporary memory; freed with it.
struct ShadowCasterLists
{
    DynamicArray<ShadowCasterObject> objects;
    DynamicArray<ShadowCasterPart> parts;
    ShadowCasterLists();
};

// The caster volume for a light of the type (0 spot, 1 directional, 2 point): lightVector is the direction the
// light travels (directional) or its position. Frustum planes in the order left, right, bottom, top, near, far; a
// skipped plane adds neither itself nor the silhouettes it starts. Returns the count, at most 10.
int CalculateShadowCasterPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                int lightType, const Vector3f& lightVector, Plane outPlanes[kMaxShadowCasterPlanes],
                                const bool skip[6], float nearFraction, float farFraction);
// The caster volume of the light for the camera's shadow range.
int CalculateLightShadowCasterPlanes(const Light& light, const ShadowCullData& data,
                                     Plane outPlanes[kMaxShadowCasterPlanes]);
// Fills the output's five visible lists with the scene entries that may cast into the light.
void CullShadowCasters(const Light& light, const ShadowCascadeData& data, bool skipLightmapped, CullingOutput& out);
// Gathers the culled entries' caster parts; casterBounds grows by the directional casters the camera sees.
// The entries then count as visible this frame.
void CollectShadowCasters(const Light& light, const ShadowCascadeData& data, const CullingOutput& visible,
                          MinMaxBox& casterBounds, ShadowCasterLists& casters);
// Which splits each caster is drawn into (its visible mask): with stable fit those whose sphere its bounds may
// reach seen down the light, with several splits those whose caster planes it is not wholly outside. One
// close-fitted split leaves every mask at 1.
void AssignCastersToSplits(DynamicArray<ShadowCasterObject>& objects, const bool validSplits[4], int splitCount,
                           const Matrix4x4f& lightRotation, const Vector3f& lightDirection,
                           const ShadowCascadeData& data, bool stableFit);

#include "Runtime/Rendering/ShadowCasters.h"

#include <cmath>

#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/OcclusionCulling.h"
#include "Runtime/Rendering/SceneCulling.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

ShadowCasterLists::ShadowCasterLists() : objects(kMemTempAlloc), parts(kMemTempAlloc)
{
    objects.Reserve(64);
    parts.Reserve(64);
}

namespace
{
enum FrustumPlane { kLeft, kRight, kBottom, kTop, kNear, kFar };

// Side planes around the frustum, each followed by its neighbour, and the corners (near face 0..3, far face 4..7)
// of the edge the two share; the near face's corners on each side plane in the same order.
constexpr int kSideOrder[4] = {kLeft, kBottom, kRight, kTop};
constexpr int kSideEdgeCorner[4] = {0, 1, 2, 3};
constexpr int kNearEdgeCorners[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};

struct PlaneBuilder
{
    const Plane* frustum;
    Vector3f corners[8];
    bool facing[6];
    bool usable[6];
    int lightType;
    Vector3f lightVector;
    Plane* out;
    int count;

    void Add(const Plane& plane)
    {
        if (count < kMaxShadowCasterPlanes)
            out[count++] = plane;
    }
    // The plane through the edge and the light, turned to the side the two frustum planes' normals point to.
    void AddEdge(const Vector3f& start, const Vector3f& end, int planeA, int planeB)
    {
        const Vector3f along = end - start;
        const float length = Magnitude(along);
        if (!(length > 0.0f))
            return;
        const Vector3f towards = lightType == kLightDirectional ? lightVector : lightVector - start;
        const Vector3f cross = Cross(along / length, towards);
        const float crossLength = Magnitude(cross);
        if (!(crossLength >= 0.001f))
            return;
        Vector3f normal = cross / crossLength;
        float d = -Dot(normal, start);
        if (Dot(normal, frustum[planeA].normal + frustum[planeB].normal) < 0.0f)
        {
            normal = -normal;
            d = -d;
        }
        Add(Plane(normal, d));
    }
    bool Silhouette(int a, int b) const { return facing[a] != facing[b] && usable[a] && usable[b]; }
};

Vector3f MoveAlongRay(const Vector3f& eye, const Vector3f& corner, float fraction)
{
    return eye + (corner - eye) * fraction;
}

bool LayerDistanceAdmits(const ShadowCullData& data, int layer, const AABB& bounds)
{
    const float distance = data.layerCullDistances[layer & 31];
    if (distance == 0.0f)
        return true;
    if (data.layerCullSpherical)
        return SqrMagnitude(data.cameraPosition - bounds.GetCenter()) <= distance * distance;
    Plane far = data.shadowCullPlanes[kFar];
    far.d = data.farPlaneBase + distance;
    return IntersectAABBPlanes(bounds, &far, 1);
}

// The subshader a material slot casts with, or -1 for none.
int CasterSubShader(const ShadowCullData& data, Shader& materialShader)
{
    if (data.replacementShader == nullptr)
        return materialShader.GetActiveSubShaderIndex();
    if (!data.hasReplacementTag)
        return 0;
    Vitrail::RuntimeShader* runtime = materialShader.GetRuntimeShader();
    int value = runtime != nullptr ? runtime->GetTag(data.replacementTag, 1) : -1;
    if (value < 0 && runtime != nullptr)
        value = runtime->GetTag(data.replacementTag, 0);
    return value < 0 ? -1 : data.replacementShader->FindSubShaderWithTagValue(data.replacementTag, value);
}
} // namespace

int CalculateShadowCasterPlanes(const Plane frustum[6], const Matrix4x4f& clipToWorld, const Vector3f& cameraPosition,
                                int lightType, const Vector3f& lightVector, Plane outPlanes[kMaxShadowCasterPlanes],
                                const bool skip[6], float nearFraction, float farFraction)
{
    PlaneBuilder builder{frustum, {}, {}, {}, lightType, lightVector, outPlanes, 0};
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
    {
        planes[i] = frustum[i];
        bool kept = false;
        if (lightType == kLightDirectional)
        {
            builder.facing[i] = Dot(frustum[i].normal, lightVector) < 0.0f;
            builder.usable[i] = true;
            kept = builder.facing[i];
        }
        else
        {
            const float h = frustum[i].GetDistanceToPoint(lightVector);
            // A plane passing within 0.01 of the light faces it, but its silhouette edges would be degenerate.
            builder.facing[i] = h > -0.01f;
            builder.usable[i] = !builder.facing[i] || h >= 0.01f;
            kept = builder.facing[i];
            // A light just outside the plane is taken onto its inner side.
            if (kept && h < 0.0f)
                planes[i].d -= h;
        }
        if (kept && !skip[i])
            builder.Add(planes[i]);
    }
    builder.frustum = planes;

    FrustumCornersFromMatrix(clipToWorld, builder.corners);
    for (int i = 0; i < 4; ++i)
    {
        builder.corners[i] = MoveAlongRay(cameraPosition, builder.corners[i], nearFraction);
        builder.corners[i + 4] = MoveAlongRay(cameraPosition, builder.corners[i + 4], farFraction);
    }
    for (int i = 0; i < 4; ++i)
    {
        const int a = kSideOrder[i], b = kSideOrder[(i + 1) & 3];
        if (builder.Silhouette(a, b) && !skip[a])
        {
            const int corner = kSideEdgeCorner[i];
            builder.AddEdge(builder.corners[corner], builder.corners[corner + 4], a, b);
        }
    }
    for (int cap : {int(kNear), int(kFar)})
    {
        if (skip[cap])
            continue;
        const int offset = cap == kNear ? 0 : 4;
        for (int i = 0; i < 4; ++i)
        {
            const int side = kSideOrder[i];
            if (!builder.Silhouette(cap, side))
                continue;
            builder.AddEdge(builder.corners[kNearEdgeCorners[i][0] + offset],
                            builder.corners[kNearEdgeCorners[i][1] + offset], cap, side);
        }
    }
    return builder.count;
}

int CalculateLightShadowCasterPlanes(const Light& light, const ShadowCullData& data,
                                     Plane outPlanes[kMaxShadowCasterPlanes])
{
    Orvel::Transform* transform = light.QueryComponent<Orvel::Transform>();
    if (transform == nullptr)
        return 0;
    const int type = light.GetType();
    Vector3f vector;
    if (type == kLightDirectional)
    {
        Matrix4x4f rotation;
        rotation.SetTR(Vector3f(0, 0, 0), transform->GetRotation());
        vector = rotation.GetAxisZ();
    }
    else
        vector = transform->GetPosition();
    const bool skip[6] = {};
    return CalculateShadowCasterPlanes(data.shadowCullPlanes, data.clipToWorld, data.cameraPosition, type, vector,
                                       outPlanes, skip, 1.0f, data.farPlaneRatio);
}

void CullShadowCasters(const Light& light, const ShadowCascadeData& cascade, bool skipLightmapped, CullingOutput& out)
{
    const ShadowCullData& data = cascade;
    for (int l = 0; l < kRendererListCount; ++l)
        out.visible[l].count = 0;
    if (data.sceneCullingInput == nullptr)
        return;
    CullingInput input = *data.sceneCullingInput;
    Plane planes[kMaxShadowCasterPlanes];
    const int count = CalculateLightShadowCasterPlanes(light, data, planes);
    for (int i = 0; i < count; ++i)
        input.cullingPlanes[i] = planes[i];
    input.planeCount = count;
    input.cullingMask = light.GetCullingMask() & data.cullingMask;
    for (int l = 0; l < kRendererListCount; ++l)
        if (out.visible[l].capacity < input.lists[l].count)
            AllocateVisibleIndices(out, l, input.lists[l].count);
    Orvel::Transform* transform = light.QueryComponent<Orvel::Transform>();
    const int type = light.GetType();
    // A directional light's casters count where their shadow may fall into the cells the camera sees.
    if (type == kLightDirectional && input.useOcclusionForShadowCasters && transform != nullptr)
    {
        Matrix4x4f rotation;
        rotation.SetTR(Vector3f(0, 0, 0), transform->GetRotation());
        input.lightDirection = rotation.GetAxisZ();
        OcclusionCullShadowCasters(input, out);
    }
    else
        FrustumCullRendererLists(input, out);

    Plane spotPlanes[6];
    if (type == kLightSpot && transform != nullptr)
    {
        Matrix4x4f mirror, projection;
        mirror.SetScale(Vector3f(1, 1, -1));
        projection.SetPerspectiveCotan(light.GetSpotCotangent(), 0.0001f, light.GetRange());
        const Matrix4x4f worldToClip = projection * mirror * transform->GetWorldToLocalUnscaled();
        float extracted[6][4];
        FrustumPlanesFromMatrix(worldToClip.GetPtr(), extracted);
        for (int p = 0; p < 6; ++p)
            spotPlanes[p] = Plane(extracted[p][0], extracted[p][1], extracted[p][2], extracted[p][3]);
    }
    const Vector3f lightPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const float range = light.GetRange();
    for (int l = 0; l < kRendererListCount; ++l)
    {
        const RendererList& list = input.lists[l];
        VisibleIndexList& visible = out.visible[l];
        int32_t kept = 0;
        for (int32_t i = 0; i < visible.count; ++i)
        {
            const int32_t index = visible.indices[i];
            const SceneEntry& entry = list.entries[index];
            const AABB& bounds = list.bounds[index];
            const BaseRenderer* renderer = entry.renderer;
            if (renderer == nullptr || !renderer->GetCastShadows() ||
                (skipLightmapped && renderer->GetLightmapIndexRaw() != 255) ||
                (input.cullingMask & (1u << (entry.layer & 31))) == 0 ||
                !LayerDistanceAdmits(data, entry.layer, bounds))
                continue;
            if (type == kLightPoint && PointAABBSqrDistance(lightPosition, bounds) > range * range)
                continue;
            if (type == kLightSpot && (transform == nullptr || !IntersectAABBPlanes(bounds, spotPlanes, 6)))
                continue;
            visible.indices[kept++] = index;
        }
        visible.count = kept;
    }
}

void CollectShadowCasters(const Light& light, const ShadowCascadeData& cascade, const CullingOutput& visible,
                          MinMaxBox& casterBounds, ShadowCasterLists& casters)
{
    const ShadowCullData& data = cascade;
    if (data.sceneCullingInput == nullptr)
        return;
    const bool directional = light.GetType() == kLightDirectional;
    for (int l = 0; l < kRendererListCount; ++l)
    {
        const RendererList& list = data.sceneCullingInput->lists[l];
        for (int32_t i = 0; i < visible.visible[l].count; ++i)
        {
            const int32_t index = visible.visible[l].indices[i];
            BaseRenderer* renderer = list.entries[index].renderer;
            const AABB& bounds = list.bounds[index];
            if (renderer == nullptr)
                continue;
            const bool seen = directional && IntersectAABBPlanes(bounds, data.cameraCullPlanes, 6);
            const uint32_t first = uint32_t(casters.parts.Size());
            for (int m = 0; m < renderer->GetMaterialCount(); ++m)
            {
                Orvel::Material* material = renderer->GetMaterial(m).Get();
                Shader* materialShader = material != nullptr ? material->GetShader() : nullptr;
                if (materialShader == nullptr)
                    continue;
                const int subShader = CasterSubShader(data, *materialShader);
                Shader* shader = data.replacementShader != nullptr ? data.replacementShader : materialShader;
                if (subShader < 0 || shader->GetShadowCasterPassToUse(subShader) == nullptr)
                    continue;
                casters.parts.PushBack(ShadowCasterPart{renderer->GetSubsetIndex(m), shader, subShader, material});
            }
            const uint32_t end = uint32_t(casters.parts.Size());
            if (end == first)
                continue;
            casters.objects.PushBack(ShadowCasterObject{renderer, bounds, first, end, 1u});
            if (seen)
            {
                casterBounds.Encapsulate(bounds.GetMin());
                casterBounds.Encapsulate(bounds.GetMax());
            }
        }
    }
    GetScene().MarkVisible(visible);
}

void AssignCastersToSplits(DynamicArray<ShadowCasterObject>& objects, const bool validSplits[4], int splitCount,
                           const Matrix4x4f& lightRotation, const Vector3f& lightDirection,
                           const ShadowCascadeData& data, bool stableFit)
{
    if (!stableFit && splitCount <= 1)
        return;
    splitCount = splitCount < 1 ? 1 : (splitCount > 4 ? 4 : splitCount);
    const Vector3f right = lightRotation.GetAxisX(), up = lightRotation.GetAxisY();
    Plane splitPlanes[4][kMaxShadowCasterPlanes];
    int splitPlaneCounts[4] = {};
    float centres[4][2] = {};
    float radii[4] = {};
    const float cameraNear = data.cameraNear;
    for (int k = 0; k < splitCount; ++k)
    {
        if (!validSplits[k])
            continue;
        const Vector3f centre(data.splitSpheres[k][0], data.splitSpheres[k][1], data.splitSpheres[k][2]);
        centres[k][0] = Dot(centre, right);
        centres[k][1] = Dot(centre, up);
        radii[k] = data.splitSpheres[k][3] > 0.0f ? std::sqrt(data.splitSpheres[k][3]) : 0.0f;
        if (splitCount == 1)
            continue;
        const float splitNear = data.splitDistances[k], splitFar = data.splitDistances[k + 1];
        Plane planes[6];
        for (int i = 0; i < 6; ++i)
            planes[i] = data.shadowCullPlanes[i];
        planes[kNear].d -= splitNear - cameraNear;
        planes[kFar].d += splitFar - data.shadowDistance;
        const bool skip[6] = {true, true, true, true, k == 0, k == splitCount - 1};
        const float nearFraction = data.projectionNear > 0.0f ? splitNear / data.projectionNear : 1.0f;
        const float farFraction = data.projectionFar > 0.0f ? splitFar / data.projectionFar : 1.0f;
        splitPlaneCounts[k] = CalculateShadowCasterPlanes(planes, data.clipToWorld, data.cameraPosition,
                                                          kLightDirectional, lightDirection, splitPlanes[k], skip,
                                                          nearFraction, farFraction);
    }
    for (ShadowCasterObject& object : objects)
    {
        object.visibleMask = (1u << splitCount) - 1u;
        const Vector3f centre = object.bounds.GetCenter();
        const float reach = Magnitude(object.bounds.GetExtent());
        const float x = Dot(centre, right), y = Dot(centre, up);
        for (int k = 0; k < splitCount; ++k)
        {
            if (!validSplits[k])
                continue;
            const float dx = x - centres[k][0], dy = y - centres[k][1];
            if (stableFit && std::sqrt(dx * dx + dy * dy) > reach + radii[k])
                object.visibleMask &= ~(1u << k);
            else if (splitCount > 1 && !IntersectAABBPlanes(object.bounds, splitPlanes[k], splitPlaneCounts[k]))
                object.visibleMask &= ~(1u << k);
        }
    }
}

// The volume shadow casters are culled by: the camera planes that face the light and the silhouette planes through
// the frustum's edges, for directional lights from many directions, for lights standing at the camera, and per
// cascade split.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/FrustumClipping.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/ShadowCasters.h"
#include "Runtime/Rendering/ShadowCullData.h"

namespace
{
// A camera at the origin looking along +z with a 60 degree view from 1 to 100.
struct TestFrustum
{
    Plane planes[6];
    Matrix4x4f clipToWorld;
    Vector3f corners[8];
    TestFrustum()
    {
        Matrix4x4f projection, view;
        projection.SetPerspective(60, 1, 1, 100);
        view.SetScale(Vector3f(1, 1, -1));
        const Matrix4x4f worldToClip = projection * view;
        float extracted[6][4];
        FrustumPlanesFromMatrix(worldToClip.GetPtr(), extracted);
        for (int i = 0; i < 6; ++i)
            planes[i] = Plane(extracted[i][0], extracted[i][1], extracted[i][2], extracted[i][3]);
        InvertMatrixGeneral(worldToClip, clipToWorld);
        FrustumCornersFromMatrix(clipToWorld, corners);
    }
};

bool Inside(const Plane* planes, int count, const Vector3f& point, float slack)
{
    for (int i = 0; i < count; ++i)
        if (planes[i].GetDistanceToPoint(point) < -slack)
            return false;
    return true;
}

const bool kSkipNone[6] = {};
} // namespace

TEST(ShadowCasterPlanes, ADirectionalVolumeHoldsTheFrustumAndWhatLiesUpTheLightButNotWhatLiesDownIt)
{
    const TestFrustum frustum;
    const Vector3f directions[] = {{0, -1, 0}, {0.3f, -1, 0.2f}, {1, -1, 1}, {0, 0, 1}, {0, 0, -1},
                                   {-1, 0.2f, 0.5f}, {0.1f, 0.1f, -1}, {1, 1, 1}};
    const Vector3f centre(0, 0, 50);
    for (Vector3f direction : directions)
    {
        direction = direction / Magnitude(direction);
        Plane planes[kMaxShadowCasterPlanes];
        const int count = CalculateShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0),
                                                      kLightDirectional, direction, planes, kSkipNone, 1, 1);
        ASSERT_GT(count, 0);
        EXPECT_LE(count, kMaxShadowCasterPlanes);
        for (const Vector3f& corner : frustum.corners)
            EXPECT_TRUE(Inside(planes, count, corner, 1e-2f)) << direction.x << ", " << direction.y;
        // A caster up the light from the frustum throws its shadow into it; one far down the light cannot.
        EXPECT_TRUE(Inside(planes, count, centre - direction * 500.0f, 1e-2f)) << direction.x << ", " << direction.y;
        EXPECT_FALSE(Inside(planes, count, centre + direction * 500.0f, 0.0f)) << direction.x << ", " << direction.y;
    }
}

TEST(ShadowCasterPlanes, ALampAtTheCameraKeepsThePlanesThroughItFacingButMakesNoSilhouettes)
{
    const TestFrustum frustum;
    for (int type : {kLightSpot, kLightPoint})
    {
        Plane planes[kMaxShadowCasterPlanes];
        const int count = CalculateShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), type,
                                                      Vector3f(0, 0, 0), planes, kSkipNone, 1, 1);
        // The four side planes pass through the lamp and the far plane faces it; the near plane lies behind it.
        ASSERT_EQ(count, 5) << type;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(planes[i].d, 0.0f, 1e-4);
        EXPECT_NEAR(planes[4].d, frustum.planes[5].d, 1e-4);
    }
}

TEST(ShadowCasterPlanes, ALampBesideTheFrustumAddsSilhouettesAndSkippedPlanesAddNone)
{
    const TestFrustum frustum;
    const Vector3f lamp(200, 0, 50);
    Plane planes[kMaxShadowCasterPlanes];
    const int count = CalculateShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), kLightPoint,
                                                  lamp, planes, kSkipNone, 1, 1);
    EXPECT_GT(count, 5);
    EXPECT_LE(count, kMaxShadowCasterPlanes);
    for (const Vector3f& corner : frustum.corners)
        EXPECT_TRUE(Inside(planes, count, corner, 1e-2f));
    EXPECT_TRUE(Inside(planes, count, Vector3f(150, 0, 50), 1e-2f)); // between the lamp and the frustum
    EXPECT_FALSE(Inside(planes, count, Vector3f(-150, 0, 50), 0.0f)); // behind the frustum, away from the lamp
    // The lamp itself lies inside its own volume.
    EXPECT_TRUE(Inside(planes, count, lamp, 1e-2f));

    bool skipAll[6];
    for (bool& skip : skipAll)
        skip = true;
    EXPECT_EQ(CalculateShadowCasterPlanes(frustum.planes, frustum.clipToWorld, Vector3f(0, 0, 0), kLightPoint, lamp,
                                          planes, skipAll, 1, 1),
              0);
}

TEST(ShadowCasterPlanes, TheFarFractionBringsTheFarEdgesToTheShadowDistance)
{
    const TestFrustum frustum;
    Plane shadowPlanes[6];
    for (int i = 0; i < 6; ++i)
        shadowPlanes[i] = frustum.planes[i];
    shadowPlanes[5].d = 40; // far plane at z = 40
    Plane planes[kMaxShadowCasterPlanes];
    const Vector3f down(0, -1, 0);
    const int count = CalculateShadowCasterPlanes(shadowPlanes, frustum.clipToWorld, Vector3f(0, 0, 0),
                                                  kLightDirectional, down, planes, kSkipNone, 1, 0.4f);
    // Straight above the shadowed range casts into it; above the part of the view past it does not.
    EXPECT_TRUE(Inside(planes, count, Vector3f(0, 100, 30), 1e-2f));
    EXPECT_FALSE(Inside(planes, count, Vector3f(0, 100, 80), 0.0f));
}

TEST(ShadowCasterPlanes, CascadesTakeEachCasterIntoTheSplitsWhoseCasterPlanesItMeets)
{
    const TestFrustum frustum;
    ShadowCascadeData data{};
    for (int i = 0; i < 6; ++i)
        data.shadowCullPlanes[i] = frustum.planes[i];
    data.shadowCullPlanes[5].d = 40; // the shadowed range ends 40 ahead
    data.clipToWorld = frustum.clipToWorld;
    data.cameraNear = data.projectionNear = 1;
    data.projectionFar = 100;
    data.shadowDistance = 40;
    data.splitCount = 2;
    const float distances[5] = {1, 10, 40, 44, 48.4f};
    for (int i = 0; i < 5; ++i)
        data.splitDistances[i] = distances[i];
    DynamicArray<ShadowCasterObject> objects(kMemTempAlloc);
    const AABB casterBounds[] = {AABB(Vector3f(0, 20, 5), Vector3f(1, 1, 1)),
                                 AABB(Vector3f(0, 20, 30), Vector3f(1, 1, 1)),
                                 AABB(Vector3f(0, 20, 15), Vector3f(1, 1, 10))};
    for (const AABB& bounds : casterBounds)
        objects.PushBack(ShadowCasterObject{nullptr, bounds, 0, 1, 1u});
    const bool valid[4] = {true, true, false, false};
    Matrix4x4f rotation;
    rotation.SetIdentity();
    AssignCastersToSplits(objects, valid, 2, rotation, Vector3f(0, -1, 0), data, false);
    EXPECT_EQ(objects[0].visibleMask, 1u); // above the near split only
    EXPECT_EQ(objects[1].visibleMask, 2u); // above the far split only
    EXPECT_EQ(objects[2].visibleMask, 3u); // over both

    // One close-fitted split leaves every caster in it.
    objects[1].visibleMask = 1u;
    AssignCastersToSplits(objects, valid, 1, rotation, Vector3f(0, -1, 0), data, false);
    EXPECT_EQ(objects[1].visibleMask, 1u);
}

// The camera's shadow data: distances and planes from the camera and the quality level, the plain projection that
// replaces an oblique one, the fade sphere's range test, and the culling output that owns the data.
#include <cmath>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ShadowCullData.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
class ShadowCullDataTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        m_Quality = static_cast<QualitySettings*>(
            Object::CreateObjectByClassID(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetGlobalManager(kQualitySettings, m_Quality);
        m_Camera = NewCamera(0);
        m_Camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, 5));
        m_Camera->SetNear(1);
        m_Camera->SetFar(100);
    }
    void TearDown() override
    {
        SetGlobalManager(kQualitySettings, nullptr);
        DeleteObjectImmediately(m_Quality);
        RenderingTest::TearDown();
    }
    void SetShadowFit(int projection, float distance)
    {
        for (QualitySetting& level : m_Quality->GetLevels())
        {
            level.shadowProjection = projection;
            level.shadowDistance = distance;
        }
    }
    ShadowCullData Calculate()
    {
        ShadowCullData data{};
        CalculateShadowCullData(*m_Camera, m_Camera->GetPosition(), ShadowReplacement{nullptr, 0, false}, nullptr,
                                data);
        return data;
    }
    // A unit box at the point.
    static AABB BoxAt(const Vector3f& centre) { return AABB(centre, Vector3f(0.5f, 0.5f, 0.5f)); }

    QualitySettings* m_Quality = nullptr;
    Camera* m_Camera = nullptr;
};

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.GetPtr()[i] - b.GetPtr()[i]) > 1e-5f)
            return false;
    return true;
}
} // namespace

TEST_F(ShadowCullDataTest, DistancesAndFarPlanesComeFromTheCameraAndTheQualityLevel)
{
    SetShadowFit(0, 40);
    const ShadowCullData data = Calculate();
    EXPECT_EQ(data.camera, m_Camera);
    EXPECT_FLOAT_EQ(data.shadowDistance, 40);
    EXPECT_FLOAT_EQ(data.farPlaneRatio, 0.4f);
    EXPECT_EQ(data.useSphereCulling, 0);
    EXPECT_TRUE(SameMatrix(data.shadowWorldToClip, data.cameraWorldToClip));
    // The camera looks along +z from z = 5: the shadow far plane lies at z = 45, the camera's at z = 105.
    EXPECT_NEAR(data.viewDirection.z, 1, 1e-5);
    EXPECT_NEAR(data.shadowCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 44.9f)), 0.1f, 1e-3);
    EXPECT_NEAR(data.cameraCullPlanes[5].GetDistanceToPoint(Vector3f(0, 0, 104.9f)), 0.1f, 1e-3);
    // Past the shadow distance of the camera: 45 ahead is out, 30 ahead and far to the side is in.
    EXPECT_FALSE(IsInShadowRange(data, BoxAt(Vector3f(0, 0, 50))));
    EXPECT_TRUE(IsInShadowRange(data, BoxAt(Vector3f(0, 0, 44.6f))));
    EXPECT_TRUE(IsInShadowRange(data, BoxAt(Vector3f(30, 0, 35))));

    // A quality distance past the far clip is capped at it.
    SetShadowFit(0, 500);
    EXPECT_FLOAT_EQ(Calculate().shadowDistance, 100);
}

TEST_F(ShadowCullDataTest, AnObliqueProjectionIsReplacedByThePlainOneForTheClipPlanes)
{
    SetShadowFit(0, 40);
    Matrix4x4f plain;
    m_Camera->GetProjectionForClipPlanes(plain, 1, 100);
    Matrix4x4f oblique = plain;
    oblique.Get(2, 0) = 0.5f; // a tilted near plane: no longer a plain perspective through the eye
    m_Camera->SetProjectionMatrix(oblique);
    const ShadowCullData data = Calculate();
    EXPECT_FALSE(SameMatrix(data.shadowWorldToClip, data.cameraWorldToClip));
    EXPECT_TRUE(SameMatrix(data.shadowWorldToClip, plain * m_Camera->GetWorldToCameraMatrix()));
    EXPECT_TRUE((data.shadowWorldToClip * data.clipToWorld).IsIdentity(1e-4f));
}

TEST_F(ShadowCullDataTest, StableFitTestsBoundsAgainstTheFadeSphere)
{
    SetShadowFit(1, 40);
    const ShadowCullData data = Calculate();
    ASSERT_EQ(data.useSphereCulling, 1);
    EXPECT_FLOAT_EQ(data.shadowCullSquareRadius, data.shadowCullRadius * data.shadowCullRadius);
    const Vector3f centre = data.shadowCullCenter;
    EXPECT_TRUE(IsInShadowRange(data, BoxAt(centre)));
    EXPECT_TRUE(IsInShadowRange(data, BoxAt(centre + Vector3f(data.shadowCullRadius + 0.4f, 0, 0))));
    EXPECT_FALSE(IsInShadowRange(data, BoxAt(centre + Vector3f(data.shadowCullRadius + 0.6f, 0, 0))));
}

TEST_F(ShadowCullDataTest, TheCullingOutputOwnsTheDataWhenLightsAndShadowsAreCulled)
{
    SetShadowFit(0, 40);
    CullingOutput output;
    Camera::Cull(m_Camera, output);
    const ShadowCullData* data = GetShadowCullData(output);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->camera, m_Camera);
    EXPECT_EQ(data->sceneCullingInput, &output.input);
    EXPECT_FLOAT_EQ(data->shadowDistance, 40);
    DestroyCullingOutput(output);
    EXPECT_EQ(GetShadowCullData(output), nullptr);

    // A cull that leaves lights out makes none.
    CullingRequest request{m_Camera, nullptr, 0, false, 0, nullptr, 0};
    Camera::CustomCull(request, output);
    EXPECT_EQ(GetShadowCullData(output), nullptr);
}

// Conversions between world space, screen pixels and the viewport through a camera's matrices and pixel rect.
#include <cmath>

#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

using namespace renderingtest;

namespace
{
class CameraScreenSpaceTest : public RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 200, 100));
        camera = NewCamera(0);
    }
    Camera* camera = nullptr;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
} // namespace

TEST_F(CameraScreenSpaceTest, ThroughTheCameraAndBack)
{
    // At the origin looking along +z: the screen centre at distance 10 is straight ahead.
    ExpectNear(camera->ScreenToWorldPoint(Vector3f(100, 50, 10)), Vector3f(0, 0, 10), 1e-3f, "centre");
    ExpectNear(camera->ViewportToWorldPoint(Vector3f(0.5f, 0.5f, 3)), Vector3f(0, 0, 3), 1e-3f, "viewport centre");

    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 2, 3));
    const Vector3f p(2.5f, 1.5f, 20);
    bool projected = false;
    const Vector3f screen = camera->WorldToScreenPoint(p, &projected);
    EXPECT_TRUE(projected);
    EXPECT_NEAR(screen.z, 17, 1e-4f);
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
    const Vector3f viewport = camera->WorldToViewportPoint(p);
    EXPECT_NEAR(viewport.x, screen.x / 200, 1e-5f);
    ExpectNear(camera->ViewportToWorldPoint(viewport), p, 1e-3f, "viewport round trip");
}

TEST_F(CameraScreenSpaceTest, APointInTheCameraPlaneIsNotProjected)
{
    bool projected = true;
    const Vector3f screen = camera->WorldToScreenPoint(Vector3f(1, 0, 0), &projected);
    EXPECT_FALSE(projected);
    EXPECT_EQ(screen, Vector3f(0, 0, 0));
}

TEST_F(CameraScreenSpaceTest, OrthographicRaysAreParallelAndStartOnTheNearPlane)
{
    camera->SetOrthographic(true);
    camera->SetNear(0.5f);
    camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 0, -4));
    const Ray a = camera->ScreenPointToRay(10, 10);
    const Ray b = camera->ScreenPointToRay(180, 70);
    ExpectNear(a.m_Direction, Vector3f(0, 0, 1), 1e-5f, "a");
    ExpectNear(b.m_Direction, Vector3f(0, 0, 1), 1e-5f, "b");
    EXPECT_NEAR(a.m_Origin.z, -3.5f, 1e-4f);
    EXPECT_NEAR(b.m_Origin.z, -3.5f, 1e-4f);
    EXPECT_GT(b.m_Origin.x - a.m_Origin.x, 1.0f);

    camera->SetOrthographic(false);
    const Ray perspective = camera->ScreenPointToRay(100, 50);
    ExpectNear(perspective.m_Origin, Vector3f(0, 0, -3.5f), 1e-3f, "perspective origin");
    ExpectNear(perspective.m_Direction, Vector3f(0, 0, 1), 1e-4f, "perspective direction");
}

TEST_F(CameraScreenSpaceTest, ViewportCoordinatesAreRelativeToTheCamerasOwnRect)
{
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    const Vector3f viewport = camera->WorldToViewportPoint(Vector3f(0, 0, 10));
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3f(0, 0, 10)).x, 150, 1e-3f);
    EXPECT_NEAR(camera->ScreenToViewportPoint(Vector3f(200, 0, 1)).x, 1, 1e-5f);
}

TEST_F(CameraScreenSpaceTest, ViewportToCameraPointDividesByTheFarDistance)
{
    camera->SetNear(1);
    camera->SetFar(11);
    camera->SetFieldOfView(90);
    camera->SetAspect(1);
    // Depth 6 maps to z_ndc = 2 (6 - 1) / 11 - 1, which the projection turns into camera depth z_c.
    const float ndc = 2.0f * 5 / 11 - 1;
    const float zc = 2.2f / (ndc - 1.2f);
    const Vector3f point = camera->ViewportToCameraPoint(Vector3f(1, 0.5f, 6));
    EXPECT_NEAR(point.x, -zc, 1e-4f);
    EXPECT_NEAR(point.y, 0, 1e-5f);
    EXPECT_EQ(point.z, 6);
}

TEST_F(CameraScreenSpaceTest, SingularMatricesGiveZero)
{
    Matrix4x4f zero;
    for (int i = 0; i < 16; ++i)
        zero[i] = 0;
    camera->SetProjectionMatrix(zero);
    EXPECT_EQ(camera->ScreenToWorldPoint(Vector3f(10, 10, 5)), Vector3f(0, 0, 0));
    EXPECT_EQ(camera->ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 5)), Vector3f(0, 0, 5));
    bool projected = true;
    EXPECT_EQ(camera->WorldToScreenPoint(Vector3f(0, 0, 5), &projected), Vector3f(0, 0, 0));
    EXPECT_FALSE(projected);
    const Ray ray = camera->ScreenPointToRay(10, 10);
    EXPECT_EQ(ray.m_Direction, Vector3f(0, 0, 1));
    EXPECT_EQ(camera->CalculateFarPlaneWorldSpaceLength(), 0);
}

TEST_F(CameraScreenSpaceTest, FarPlaneLengthIsTheWidthOfItsBottomEdge)
{
    camera->SetFieldOfView(90);
    camera->SetFar(100);
    // Aspect 2: the far plane is 2 x 100 tall and twice as wide.
    EXPECT_NEAR(camera->CalculateFarPlaneWorldSpaceLength(), 400, 0.05f);
}

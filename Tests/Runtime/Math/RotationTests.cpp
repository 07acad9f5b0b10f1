#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/Math/MathTestHelpers.h"

namespace
{
constexpr float kPiF = 3.14159265F;

Matrix3x3f ToMatrix(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3f(q, m);
    return m;
}

// Difference of two angles folded into [-pi, pi].
float AngleDifference(float a, float b)
{
    return std::remainder(a - b, 2.0F * kPiF);
}
} // namespace

TEST(Rotation, QuaternionMatricesMatchReferenceAndComposeParentOnTheLeft)
{
    const Quaternionf a = Normalize(Quaternionf(0.3F, -0.1F, 0.7F, 0.5F));
    const Quaternionf b = AxisAngleToQuaternion(Normalize(Vector3f(1, 2, -1)), 1.1F);
    EXPECT_TRUE(MatricesNear(ToMatrix(a), glm::mat3_cast(ToGlm(a))));
    Matrix4x4f m4;
    QuaternionToMatrix4x4f(a, m4);
    EXPECT_TRUE(MatricesNear(m4, glm::mat4_cast(ToGlm(a))));

    // a * b applies b first: its matrix is the product of the matrices in the same order.
    EXPECT_TRUE(MatricesNear(ToMatrix(a * b), ToGlm(ToMatrix(a)) * ToGlm(ToMatrix(b))));
    const Vector3f v(0.5F, -2, 3);
    EXPECT_TRUE(VectorsNear(RotateVectorByQuat(a * b, v), RotateVectorByQuat(a, RotateVectorByQuat(b, v))));
    EXPECT_TRUE(VectorsNear(RotateVectorByQuat(a, v), ToMatrix(a).MultiplyVector3(v)));
    EXPECT_TRUE(SameRotation(a * Inverse(a), Quaternionf::identity()));
}

TEST(Rotation, EulerAnglesMeanRyRxRz)
{
    const Vector3f euler(0.4F, -1.2F, 2.5F);
    const Quaternionf q = EulerToQuaternion(euler);
    const glm::mat4 expected = glm::eulerAngleYXZ(euler.y, euler.x, euler.z);
    EXPECT_TRUE(MatricesNear(ToMatrix(q), glm::mat3(expected)));
    // z is applied first: the z axis is untouched by Rz, turned by Rx, then by Ry.
    const Vector3f turned = RotateVectorByQuat(q, Vector3f::zAxis);
    EXPECT_TRUE(VectorsNear(turned, Vector3f(std::sin(euler.y) * std::cos(euler.x), -std::sin(euler.x),
                                             std::cos(euler.y) * std::cos(euler.x))));
}

TEST(Rotation, EulerRoundTripAwayFromThePoles)
{
    const Vector3f cases[] = {
        Vector3f(0, 0, 0),          Vector3f(0.1F, 0.2F, 0.3F),   Vector3f(-0.7F, 2.9F, -3.0F),
        Vector3f(1.5F, -0.4F, 1.0F), Vector3f(-1.5F, 3.1F, 6.0F), Vector3f(0.5F, -6.0F, 0.0F),
    };
    for (const Vector3f& euler : cases)
    {
        Vector3f back;
        EXPECT_TRUE(MatrixToEuler(ToMatrix(EulerToQuaternion(euler)), back));
        const Vector3f viaQuaternion = QuaternionToEuler(EulerToQuaternion(euler));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(AngleDifference(back[i], euler[i]), 0.0F, 2e-4F) << i;
            EXPECT_NEAR(viaQuaternion[i], back[i], 1e-6F);
            EXPECT_GE(back[i], -1e-4F); // angles are folded into [-1e-4, 2 pi - 1e-4]
            EXPECT_LE(back[i], 6.2830853F);
        }
    }
    // The reference library's extraction of the same order agrees.
    float y, x, z;
    glm::extractEulerAngleYXZ(glm::eulerAngleYXZ(2.0F, -0.6F, 0.9F), y, x, z);
    Vector3f back;
    MatrixToEuler(ToMatrix(EulerToQuaternion(Vector3f(-0.6F, 2.0F, 0.9F))), back);
    EXPECT_NEAR(AngleDifference(back.x, x), 0.0F, 1e-4F);
    EXPECT_NEAR(AngleDifference(back.y, y), 0.0F, 1e-4F);
    EXPECT_NEAR(AngleDifference(back.z, z), 0.0F, 1e-4F);
}

TEST(Rotation, EulerAtThePolesPutsTheWholeTurnInY)
{
    // m(1,2) = 1 exactly: x = 3 pi/2, z = 0, and the answer is not unique.
    Matrix3x3f pole;
    pole.SetRows(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
    Vector3f euler;
    EXPECT_FALSE(MatrixToEuler(pole, euler));
    EXPECT_FLOAT_EQ(euler.x, 4.712389F);
    EXPECT_NEAR(euler.y, 0.0F, 1e-6F);
    EXPECT_EQ(euler.z, 0.0F);

    // Looking straight down and straight up: y and z merge into y, and the angles still describe the input.
    struct Case
    {
        Vector3f euler;
        float x;
        float y;
    };
    const Case cases[] = {{Vector3f(kPiF / 2, 0.9F, 0.3F), 1.5707964F, 0.6F}, {Vector3f(-kPiF / 2, 0.9F, 0.3F), 4.712389F, 1.2F}};
    for (const Case& c : cases)
    {
        const Matrix3x3f m = ToMatrix(EulerToQuaternion(c.euler));
        EXPECT_FALSE(MatrixToEuler(m, euler));
        EXPECT_FLOAT_EQ(euler.x, c.x);
        EXPECT_NEAR(euler.y, c.y, 1e-3F);
        EXPECT_EQ(euler.z, 0.0F);
        EXPECT_TRUE(MatricesNear(ToMatrix(EulerToQuaternion(euler)), ToGlm(m), 2e-3F));
    }
}

TEST(Rotation, MatrixToQuaternionCoversEveryBranch)
{
    // Small angles take the trace branch; half-turns about each axis take the largest-diagonal branches.
    const Quaternionf cases[] = {
        AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), 0.3F),
        AxisAngleToQuaternion(Normalize(Vector3f(1, 0.1F, 0.2F)), 3.0F),
        AxisAngleToQuaternion(Normalize(Vector3f(0.1F, 1, -0.2F)), 3.1F),
        AxisAngleToQuaternion(Normalize(Vector3f(0.2F, 0.1F, -1)), 3.14F),
        AxisAngleToQuaternion(Vector3f::yAxis, kPiF),
    };
    for (const Quaternionf& q : cases)
    {
        const Quaternionf back = MatrixToQuaternion(ToMatrix(q));
        EXPECT_TRUE(SameRotation(back, q));
        EXPECT_NEAR(Magnitude(back), 1.0F, 1e-6F);
        EXPECT_TRUE(SameRotation(back, FromGlm(glm::quat_cast(ToGlm(ToMatrix(q))))));
    }
}

TEST(Rotation, SlerpTakesTheShorterArc)
{
    const Quaternionf q = Normalize(Quaternionf(0.1F, 0.7F, -0.2F, 0.6F));
    for (float t : {0.0F, 0.3F, 0.5F, 1.0F})
    {
        const Quaternionf r = QuaternionSlerp(q, -q, t);
        EXPECT_NEAR(r.x, q.x, 1e-6F);
        EXPECT_NEAR(r.y, q.y, 1e-6F);
        EXPECT_NEAR(r.z, q.z, 1e-6F);
        EXPECT_NEAR(r.w, q.w, 1e-6F);
    }

    const Quaternionf a = EulerToQuaternion(Vector3f(0.2F, 0.1F, 0));
    const Quaternionf b = EulerToQuaternion(Vector3f(-0.4F, 2.5F, 1));
    ASSERT_LT(std::fabs(Dot(a, b)), 0.95F);
    for (float t : {0.25F, 0.5F, 0.8F})
    {
        const Quaternionf r = QuaternionSlerp(a, b, t);
        EXPECT_TRUE(SameRotation(r, FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t))));
        EXPECT_NEAR(QuaternionAngle(a, r), t * QuaternionAngle(a, b), 1e-4F);
        // Through -b the same rotations come out.
        EXPECT_TRUE(SameRotation(QuaternionSlerp(a, -b, t), r));
    }

    // Nearly parallel inputs are blended linearly and come out unit length.
    const Quaternionf c = AxisAngleToQuaternion(Vector3f::xAxis, 0.1F);
    const Quaternionf halfway = QuaternionSlerp(Quaternionf::identity(), c, 0.5F);
    EXPECT_NEAR(Magnitude(halfway), 1.0F, 1e-6F);
    EXPECT_NEAR(QuaternionAngle(Quaternionf::identity(), halfway), 0.05F, 1e-4F);
}

TEST(Rotation, QuaternionAngle)
{
    const Quaternionf q = AxisAngleToQuaternion(Vector3f::zAxis, kPiF / 2);
    EXPECT_NEAR(QuaternionAngle(Quaternionf::identity(), q), kPiF / 2, 1e-6F);
    EXPECT_NEAR(QuaternionAngle(q, -q), 0.0F, 1e-3F);
    // A dot product a hair above 1 from rounding is clamped rather than giving NaN.
    EXPECT_EQ(QuaternionAngle(Quaternionf(0, 0, 0, 1.0000001F), Quaternionf::identity()), 0.0F);
}

TEST(Rotation, LookRotation)
{
    const Vector3f view(1, -2, 3), up(0, 1, 0);
    Quaternionf q;
    ASSERT_TRUE(LookRotationToQuaternion(view, up, q));
    EXPECT_TRUE(VectorsNear(RotateVectorByQuat(q, Vector3f::zAxis), Normalize(view)));
    EXPECT_TRUE(SameRotation(q, FromGlm(glm::quatLookAtLH(glm::normalize(ToGlm(view)), ToGlm(up)))));

    // Degenerate inputs: false, and the quaternion is left alone.
    const Quaternionf sentinel(1, 2, 3, 4);
    for (const Vector3f& badView : {Vector3f(0, 0, 0), Vector3f(0, 5, 0), Vector3f(0, -1e-3F, 0)})
    {
        Quaternionf untouched = sentinel;
        EXPECT_FALSE(LookRotationToQuaternion(badView, up, untouched));
        EXPECT_EQ(untouched, sentinel);
    }
    Matrix3x3f m;
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), up, m));
    EXPECT_TRUE(MatricesNear(m, glm::mat3(1.0F)));
}

TEST(Rotation, FromToRotation)
{
    Matrix3x3f m;
    m.FromToRotation(Vector3f(0, 0, 1), Vector3f(0, 0, -1));
    EXPECT_TRUE(MatricesNear(m, glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1))));

    struct Case
    {
        Vector3f from, to;
    };
    const Case cases[] = {
        {Vector3f(1, 0, 0), Vector3f(-1, 0, 0)}, // opposite, along x: the second helper axis
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-1, -2, -3))},
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-2, 0.5F, 1))},
        {Vector3f(0, 1, 0), Normalize(Vector3f(0.01F, 1, 0))},
        {Vector3f(0, 1, 0), Vector3f(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        m.FromToRotation(c.from, c.to);
        EXPECT_TRUE(VectorsNear(m.MultiplyVector3(c.from), c.to));
        Matrix3x3f transposed = m;
        transposed.Transpose();
        EXPECT_TRUE(MatricesNear(m * transposed, glm::mat3(1.0F)));
        EXPECT_NEAR(glm::determinant(ToGlm(m)), 1.0F, 1e-5F);
    }
    // Within a cosine of 0.999999 the vectors count as equal.
    m.FromToRotation(Vector3f(0, 1, 0), Normalize(Vector3f(0.001F, 1, 0)));
    EXPECT_TRUE(MatricesNear(m, glm::mat3(1.0F), 0.0F));
}

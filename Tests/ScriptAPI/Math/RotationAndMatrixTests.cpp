// Script quaternions and matrices: the products and comparisons computed on the script side, and
// the operations that reach the engine through the math bindings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/Math/MathTestSupport.h"

namespace rotationtests
{
using OrvelEngine::Matrix4x4;
using OrvelEngine::Quaternion;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

Matrix4x4 Sequential()
{
    Matrix4x4 m{};
    for (int32_t i = 0; i < 16; ++i)
        m.set_Item(i, static_cast<float>(i));
    return m;
}

TEST(ScriptQuaternionTest, EqualityIsOnTheDotProduct)
{
    const Quaternion q(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == negated);  // the same rotation, dot -1
    EXPECT_TRUE(q != negated);
    // Two unit rotations whose dot is about 0.9999995.
    const float half = std::acos(0.9999995f);
    const Quaternion a(0.0f, 0.0f, 0.0f, 1.0f), b(0.0f, std::sin(half), 0.0f, std::cos(half));
    EXPECT_GT(Quaternion::Dot(a, b), 0.999999f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(managed::Box(b).Get()));
    EXPECT_TRUE(a.Equals(managed::Box(a).Get()));
}

TEST(ScriptQuaternionTest, RotatingPointsAndComposing)
{
    const Vector3 p(1.25f, -3.5f, 7.0f);
    mathtest::ExpectComponents(Quaternion::get_identity() * p, {1.25f, -3.5f, 7.0f});  // exact
    // Quarter turn about y takes +z to +x.
    mathtest::ExpectComponents(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f), {1.0f, 0.0f, 0.0f},
                               1e-6f);
    // The rotation on the right of a product acts first.
    const Quaternion aboutY = Quaternion::Euler(0.0f, 90.0f, 0.0f), aboutX = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    const Vector3 composed = (aboutY * aboutX) * Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 stepwise = aboutY * (aboutX * Vector3(0.0f, 1.0f, 0.0f));
    mathtest::ExpectComponents(composed, {stepwise.x, stepwise.y, stepwise.z}, 1e-6f);
    // A quaternion that is not unit length scales the point.
    EXPECT_NEAR((Quaternion(0.0f, 0.0f, 0.0f, 2.0f) * Vector3(1.0f, 0.0f, 0.0f)).x, 1.0f, 1e-6f);  // 1 - 0 with w only
    EXPECT_NEAR((Quaternion(0.0f, 2.0f, 0.0f, 0.0f) * Vector3(1.0f, 0.0f, 0.0f)).x, -7.0f, 1e-6f);
}

TEST(ScriptQuaternionTest, EulerAnglesRoundTripInDegrees)
{
    const Quaternion q = Quaternion::Euler(Vector3(30.0f, 45.0f, 60.0f));
    mathtest::ExpectComponents(q.get_eulerAngles(), {30.0f, 45.0f, 60.0f}, 1e-3f);
    Quaternion set = Quaternion::get_identity();
    set.set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    mathtest::ExpectComponents(set, {0.0f, 0.70710677f, 0.0f, 0.70710677f}, 1e-6f);
    // Angles come back wrapped into [0, 360).
    EXPECT_NEAR(Quaternion::Euler(0.0f, -90.0f, 0.0f).get_eulerAngles().y, 270.0f, 1e-3f);
}

TEST(ScriptMatrixTest, ElementAccessIsColumnMajorAndChecksTheIndexOnly)
{
    Matrix4x4 m = Sequential();
    EXPECT_EQ(m.get_Item(1, 2), 9.0f);  // row 1, column 2: m12
    EXPECT_EQ(m.m12, 9.0f);
    mathtest::ExpectComponents(m.GetColumn(1), {4.0f, 5.0f, 6.0f, 7.0f});
    mathtest::ExpectComponents(m.GetRow(1), {1.0f, 5.0f, 9.0f, 13.0f});

    mathtest::Raised raised = mathtest::RaisedBy([&] { (void)m.get_Item(16); });
    EXPECT_EQ(raised.klass, System::IndexOutOfRangeException::Class());
    EXPECT_EQ(raised.message, "Matrix4x4 index must be 0 to 15.");
    // Row 4 reads elements 4, 8 and 12 before 16 raises; a write keeps what it wrote before.
    EXPECT_EQ(mathtest::RaisedBy([&] { (void)m.GetRow(4); }).klass, System::IndexOutOfRangeException::Class());
    EXPECT_EQ(mathtest::RaisedBy([&] { m.SetRow(4, Vector4(-1.0f, -2.0f, -3.0f, -4.0f)); }).klass,
              System::IndexOutOfRangeException::Class());
    EXPECT_EQ(m.get_Item(4), -1.0f);
    EXPECT_EQ(m.get_Item(8), -2.0f);
    EXPECT_EQ(m.get_Item(12), -3.0f);
    // Row and column are not checked on their own: (5, 0) is element 5.
    EXPECT_EQ(m.get_Item(5, 0), 5.0f);
}

TEST(ScriptMatrixTest, ProductsAndPointTransforms)
{
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(1.0f, 2.0f, 3.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    mathtest::ExpectComponents(trs.MultiplyPoint(Vector3(0.0f, 0.0f, 1.0f)), {3.0f, 2.0f, 3.0f}, 1e-5f);
    mathtest::ExpectComponents(trs.MultiplyPoint3x4(Vector3(0.0f, 0.0f, 1.0f)), {3.0f, 2.0f, 3.0f}, 1e-5f);
    mathtest::ExpectComponents(trs.MultiplyVector(Vector3(0.0f, 0.0f, 1.0f)), {2.0f, 0.0f, 0.0f}, 1e-5f);
    // The product with its inverse is the identity under the tolerant ==, not under Equals.
    const Matrix4x4 product = trs * trs.get_inverse();
    EXPECT_TRUE(product == Matrix4x4::get_identity());
    EXPECT_TRUE(product.get_isIdentity());

    Matrix4x4 nearlyIdentity = Matrix4x4::get_identity();
    nearlyIdentity.m03 = 1e-6f;
    EXPECT_TRUE(nearlyIdentity == Matrix4x4::get_identity());
    EXPECT_FALSE(nearlyIdentity.Equals(managed::Box(Matrix4x4::get_identity()).Get()));

    // A last row giving w = 0: MultiplyPoint divides by it, MultiplyPoint3x4 ignores it.
    Matrix4x4 flat = Matrix4x4::get_identity();
    flat.m33 = 0.0f;
    EXPECT_TRUE(std::isinf(flat.MultiplyPoint(Vector3(1.0f, 0.0f, 0.0f)).x));
    mathtest::ExpectComponents(flat.MultiplyPoint3x4(Vector3(1.0f, 0.0f, 0.0f)), {1.0f, 0.0f, 0.0f});

    const Matrix4x4 scale = Matrix4x4::Scale(Vector3(2.0f, 3.0f, 4.0f));
    mathtest::ExpectComponents(scale * Vector4(1.0f, 1.0f, 1.0f, 1.0f), {2.0f, 3.0f, 4.0f, 1.0f});
    mathtest::ExpectComponents(Matrix4x4::Transpose(Sequential()).GetRow(0), {0.0f, 1.0f, 2.0f, 3.0f});
}

TEST(ScriptMatrixTest, SingularMatricesInvertToZeros)
{
    Matrix4x4 dest = Matrix4x4::get_identity();
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::get_zero(), dest));
    EXPECT_TRUE(dest.Equals(managed::Box(Matrix4x4::get_zero()).Get()));
    EXPECT_TRUE(Matrix4x4::Inverse(Matrix4x4::get_zero()).Equals(managed::Box(Matrix4x4::get_zero()).Get()));
    Matrix4x4 zeroColumn = Matrix4x4::get_identity();
    zeroColumn.SetColumn(2, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Matrix4x4::Inverse(zeroColumn).Equals(managed::Box(Matrix4x4::get_zero()).Get()));
    EXPECT_TRUE(Matrix4x4::Invert(Matrix4x4::Scale(Vector3(2.0f, 4.0f, 8.0f)), dest));
    EXPECT_EQ(dest.m22, 0.125f);
}

TEST(ScriptMatrixTest, IdentityToleranceIsStrict)
{
    Matrix4x4 m = Matrix4x4::get_identity();
    m.m21 = 9e-6f;
    EXPECT_TRUE(m.get_isIdentity());
    m.m21 = 1e-5f;
    EXPECT_FALSE(m.get_isIdentity());
}

TEST(ScriptMatrixTest, TextsListTheRowsInOrder)
{
    EXPECT_EQ(Matrix4x4::get_identity().ToString()->ToUtf8(),
              "1.0000 0.0000 0.0000 0.0000\n0.0000 1.0000 0.0000 0.0000\n"
              "0.0000 0.0000 1.0000 0.0000\n0.0000 0.0000 0.0000 1.0000\n");
    EXPECT_EQ(Sequential().ToString(System::String::New("F0").Borrow())->ToUtf8(),
              "0 4 8 12\n1 5 9 13\n2 6 10 14\n3 7 11 15\n");
    EXPECT_EQ(Quaternion::get_identity().ToString()->ToUtf8(), "(0.000, 0.000, 0.000, 1.000)");
}

class ScriptMathBindingTest : public scripttest::ScriptComponentTest
{
};

TEST_F(ScriptMathBindingTest, LookRotationOfZeroLogsOnceAndAlongUpTurnsWithoutLogging)
{
    const Quaternion zero = Quaternion::LookRotation(Vector3(0.0f, 0.0f, 0.0f));
    mathtest::ExpectComponents(zero, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(log.Count("Look rotation viewing vector is zero"), 1u);

    const Quaternion up = Quaternion::LookRotation(Vector3(0.0f, 1.0f, 0.0f));
    mathtest::ExpectComponents(up * Vector3(0.0f, 0.0f, 1.0f), {0.0f, 1.0f, 0.0f}, 1e-6f);
    EXPECT_EQ(log.Count("Look rotation viewing vector is zero"), 1u);

    const Quaternion right = Quaternion::LookRotation(Vector3(5.0f, 0.0f, 0.0f));
    mathtest::ExpectComponents(right * Vector3(0.0f, 0.0f, 1.0f), {1.0f, 0.0f, 0.0f}, 1e-6f);
}

TEST_F(ScriptMathBindingTest, SlerpClampsAndInverseIsTheConjugate)
{
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f), b = Quaternion::Euler(0.0f, 80.0f, 0.0f);
    mathtest::ExpectComponents(Quaternion::Slerp(a, b, 2.0f), {b.x, b.y, b.z, b.w}, 1e-6f);
    mathtest::ExpectComponents(Quaternion::Slerp(a, b, -1.0f), {a.x, a.y, a.z, a.w}, 1e-6f);
    mathtest::ExpectComponents(Quaternion::Slerp(a, b, 0.5f).get_eulerAngles(), {0.0f, 45.0f, 0.0f}, 1e-3f);

    const Quaternion inverse = Quaternion::Inverse(Quaternion(0.0f, 0.0f, 0.0f, 2.0f));
    mathtest::ExpectComponents(inverse, {-0.0f, -0.0f, -0.0f, 2.0f});
    EXPECT_TRUE(std::signbit(inverse.x));
    mathtest::ExpectComponents(Quaternion::Inverse(a) * a, {0.0f, 0.0f, 0.0f, 1.0f}, 1e-6f);
}

TEST_F(ScriptMathBindingTest, EulerOfDegenerateQuaternionsIsZero)
{
    mathtest::ExpectComponents(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).get_eulerAngles(), {0.0f, 0.0f, 0.0f});
    mathtest::ExpectComponents(Quaternion(0.0f, 0.0f, 0.0f, 5.0f).get_eulerAngles(), {0.0f, 0.0f, 0.0f});
    // A scaled rotation reads as the rotation.
    const Quaternion q = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    mathtest::ExpectComponents(Quaternion(q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f).get_eulerAngles(),
                               {0.0f, 90.0f, 0.0f}, 1e-3f);
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(ScriptMathBindingTest, ProjectionsComeFromTheEngine)
{
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 100.0f);
    mathtest::ExpectComponents(ortho.MultiplyPoint(Vector3(2.0f, 1.0f, 0.0f)), {1.0f, 1.0f}, 1e-5f);
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_NEAR(perspective.m11, 1.0f, 1e-6f);  // cot(45 degrees)
    EXPECT_EQ(perspective.m32, -1.0f);
    Matrix4x4 trs{};
    trs.SetTRS(Vector3(1.0f, 2.0f, 3.0f), Quaternion::get_identity(), Vector3(1.0f, 1.0f, 1.0f));
    mathtest::ExpectComponents(trs.GetColumn(3), {1.0f, 2.0f, 3.0f, 1.0f});
}
} // namespace rotationtests

// The script math against an independent reference computed in double precision: 10,000 random
// vectors, rotations and transforms; products, rotations and inverses agree within 1e-5 of the
// reference's magnitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace glmreference
{
using OrvelEngine::Matrix4x4;
using OrvelEngine::Quaternion;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

constexpr int kSamples = 10000;
constexpr double kRelative = 1e-5;

// Within kRelative of the largest reference component (at least 1).
template <int N>
::testing::AssertionResult Agrees(const float* actual, const double* expected, int sample)
{
    double scale = 1.0;
    for (int i = 0; i < N; ++i)
        scale = std::max(scale, std::fabs(expected[i]));
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= kRelative * scale))
            return ::testing::AssertionFailure() << "sample " << sample << " component " << i << ": " << actual[i]
                                                 << " against " << expected[i];
    return ::testing::AssertionSuccess();
}

struct Sampler
{
    std::mt19937 random{20261217u};
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    Vector3 Point() { return Vector3(Uniform(-100.0f, 100.0f), Uniform(-100.0f, 100.0f), Uniform(-100.0f, 100.0f)); }
    Quaternion Rotation()
    {
        Quaternion q(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
        float length = std::sqrt(Quaternion::Dot(q, q));
        if (length < 0.1f)
            return Quaternion::get_identity();
        return Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
    }
    // A translation, rotation and scale: well conditioned, so its inverse is meaningful to 1e-5.
    Matrix4x4 Transform()
    {
        return Matrix4x4::TRS(Point(), Rotation(), Vector3(Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f), Uniform(0.5f, 2.0f)));
    }
};

glm::dquat ToGlm(Quaternion q) { return glm::dquat(q.w, q.x, q.y, q.z); }
glm::dvec3 ToGlm(Vector3 v) { return glm::dvec3(v.x, v.y, v.z); }
glm::dmat4 ToGlm(const Matrix4x4& m)
{
    glm::dmat4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            result[c][r] = m.get_Item(r, c);
    return result;
}
const float* Floats(const void* value) { return static_cast<const float*>(value); }

TEST(ScriptMathReferenceTest, QuaternionProductsAndRotationsAgree)
{
    Sampler sampler;
    for (int i = 0; i < kSamples; ++i)
    {
        const Quaternion a = sampler.Rotation(), b = sampler.Rotation();
        const Vector3 p = sampler.Point();

        const Quaternion product = a * b;
        const glm::dquat expectedProduct = ToGlm(a) * ToGlm(b);
        const double productValues[] = {expectedProduct.x, expectedProduct.y, expectedProduct.z, expectedProduct.w};
        ASSERT_TRUE(Agrees<4>(Floats(&product), productValues, i));

        const Vector3 rotated = a * p;
        const glm::dvec3 expectedRotated = ToGlm(a) * ToGlm(p);
        ASSERT_TRUE(Agrees<3>(Floats(&rotated), glm::value_ptr(expectedRotated), i));

        const Quaternion inverse = Quaternion::Inverse(a);
        const glm::dquat expectedInverse = glm::inverse(ToGlm(a));
        const double inverseValues[] = {expectedInverse.x, expectedInverse.y, expectedInverse.z, expectedInverse.w};
        ASSERT_TRUE(Agrees<4>(Floats(&inverse), inverseValues, i));
    }
}

TEST(ScriptMathReferenceTest, EulerRotationsAgree)
{
    Sampler sampler;
    for (int i = 0; i < kSamples; ++i)
    {
        const Vector3 degrees(sampler.Uniform(-180.0f, 180.0f), sampler.Uniform(-180.0f, 180.0f),
                              sampler.Uniform(-180.0f, 180.0f));
        const Vector3 p = sampler.Point();
        // z first, then x, then y.
        const glm::dvec3 radians = ToGlm(degrees) * (3.14159265358979323846 / 180.0);
        const glm::dquat expected = glm::angleAxis(radians.y, glm::dvec3(0, 1, 0)) *
                                    glm::angleAxis(radians.x, glm::dvec3(1, 0, 0)) *
                                    glm::angleAxis(radians.z, glm::dvec3(0, 0, 1));
        const Vector3 rotated = Quaternion::Euler(degrees) * p;
        const glm::dvec3 expectedRotated = expected * ToGlm(p);
        ASSERT_TRUE(Agrees<3>(Floats(&rotated), glm::value_ptr(expectedRotated), i));
    }
}

TEST(ScriptMathReferenceTest, MatrixProductsTransformsAndInversesAgree)
{
    Sampler sampler;
    for (int i = 0; i < kSamples; ++i)
    {
        const Matrix4x4 a = sampler.Transform(), b = sampler.Transform();
        const Vector3 p = sampler.Point();
        const Vector4 v(p.x, p.y, p.z, sampler.Uniform(-2.0f, 2.0f));

        const Matrix4x4 product = a * b;
        const glm::dmat4 expectedProduct = ToGlm(a) * ToGlm(b);
        ASSERT_TRUE(Agrees<16>(Floats(&product), glm::value_ptr(expectedProduct), i));

        const Vector4 transformed = a * v;
        const glm::dvec4 expectedTransformed = ToGlm(a) * glm::dvec4(v.x, v.y, v.z, v.w);
        ASSERT_TRUE(Agrees<4>(Floats(&transformed), glm::value_ptr(expectedTransformed), i));

        const Vector3 point = a.MultiplyPoint(p);
        const glm::dvec4 expectedPoint = ToGlm(a) * glm::dvec4(ToGlm(p), 1.0);
        ASSERT_TRUE(Agrees<3>(Floats(&point), glm::value_ptr(expectedPoint), i));

        const Matrix4x4 inverse = Matrix4x4::Inverse(a);
        const glm::dmat4 expectedInverse = glm::inverse(ToGlm(a));
        ASSERT_TRUE(Agrees<16>(Floats(&inverse), glm::value_ptr(expectedInverse), i));

        // The transform itself, composed as translation x rotation x scale.
        const Quaternion q = sampler.Rotation();
        const Vector3 t = sampler.Point(), s(sampler.Uniform(0.5f, 2.0f), 1.0f, sampler.Uniform(0.5f, 2.0f));
        const Matrix4x4 trs = Matrix4x4::TRS(t, q, s);
        glm::dmat4 expectedTrs = glm::mat4_cast(ToGlm(q));
        expectedTrs[0] *= s.x;
        expectedTrs[1] *= s.y;
        expectedTrs[2] *= s.z;
        expectedTrs[3] = glm::dvec4(ToGlm(t), 1.0);
        ASSERT_TRUE(Agrees<16>(Floats(&trs), glm::value_ptr(expectedTrs), i));
    }
}
} // namespace glmreference

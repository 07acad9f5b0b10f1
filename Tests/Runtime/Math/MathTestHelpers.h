#pragma once
// Conversions to the reference library's types and tolerant comparisons shared by the math tests.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

// Both libraries store column-major matrices of column vectors, so the floats copy across unchanged.
inline glm::mat4 ToGlm(const Matrix4x4f& m) { return glm::make_mat4(m.m_Data); }
inline glm::mat3 ToGlm(const Matrix3x3f& m) { return glm::make_mat3(m.m_Data); }
inline glm::quat ToGlm(const Quaternionf& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline glm::vec3 ToGlm(const Vector3f& v) { return glm::vec3(v.x, v.y, v.z); }

inline Quaternionf FromGlm(const glm::quat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
inline Matrix4x4f FromGlm(const glm::mat4& m)
{
    Matrix4x4f result;
    result.CopyFrom(glm::value_ptr(m));
    return result;
}

inline ::testing::AssertionResult MatricesNear(const float* a, const float* b, int count, float tolerance)
{
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance * std::fmax(1.0F, std::fabs(b[i]))))
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult MatricesNear(const Matrix4x4f& a, const glm::mat4& b, float tolerance = 1e-5F)
{
    return MatricesNear(a.m_Data, glm::value_ptr(b), 16, tolerance);
}
inline ::testing::AssertionResult MatricesNear(const Matrix3x3f& a, const glm::mat3& b, float tolerance = 1e-5F)
{
    return MatricesNear(a.m_Data, glm::value_ptr(b), 9, tolerance);
}

inline ::testing::AssertionResult VectorsNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-5F)
{
    if (CompareApproximately(a, b, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(const Quaternionf& a, const Quaternionf& b, float tolerance = 1e-5F)
{
    if (std::fabs(std::fabs(Dot(a, b)) - 1.0F) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Math/Quaternion.h"

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    std::memset(m_Data, 0, sizeof(m_Data));
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::CopyFrom(const float* sixteenFloats)
{
    std::memcpy(m_Data, sixteenFloats, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m)
{
    SetIdentity();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& v)
{
    SetIdentity();
    SetPosition(v);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& v)
{
    SetIdentity();
    m_Data[0] = v.x;
    m_Data[5] = v.y;
    m_Data[10] = v.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4f(rotation, *this);
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    SetTR(position, rotation);
    for (int row = 0; row < 3; ++row)
    {
        m_Data[row] *= scale.x;
        m_Data[4 + row] *= scale.y;
        m_Data[8 + row] *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4f(Conjugate(rotation), *this);
    Translate(-position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis)
{
    const Vector3f* columns[4] = {&xAxis, &yAxis, &zAxis, &position};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*columns[column])[row];
        Get(3, column) = column == 3 ? 1.0F : 0.0F;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    SetIdentity();
    for (int column = 0; column < 3; ++column)
    {
        Get(0, column) = a[column];
        Get(1, column) = b[column];
        Get(2, column) = c[column];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    Get(0, 0) = 2.0F / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0F / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0F / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    Get(0, 0) = 2.0F * zNear / (right - left);
    Get(0, 2) = (right + left) / (right - left);
    Get(1, 1) = 2.0F * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zFar + zNear) / (zFar - zNear);
    Get(2, 3) = -2.0F * zFar * zNear / (zFar - zNear);
    Get(3, 2) = -1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    const float halfAngle = fovYDegrees * 0.5F / 360.0F * 2.0F * 3.1415927F;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    std::memset(m_Data, 0, sizeof(m_Data));
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zNear + zFar) / (zNear - zFar);
    Get(2, 3) = 2.0F * zNear * zFar / (zNear - zFar);
    Get(3, 2) = -1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& v)
{
    for (int row = 0; row < 4; ++row)
    {
        m_Data[row] *= v.x;
        m_Data[4 + row] *= v.y;
        m_Data[8 + row] *= v.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& v)
{
    for (int row = 0; row < 4; ++row)
        m_Data[12 + row] += v.x * m_Data[row] + v.y * m_Data[4 + row] + v.z * m_Data[8 + row];
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& other)
{
    MultiplyMatrices4x4f(*this, other, *this);
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    auto e = [this](int row, int column) { return static_cast<double>(Get(row, column)); };
    // 2x2 minors of the lower two rows, then expansion along the upper two.
    const double s0 = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    const double s1 = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    const double s2 = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    const double s3 = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    const double s4 = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    const double s5 = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);
    const double c0 = e(1, 1) * s5 - e(1, 2) * s4 + e(1, 3) * s3;
    const double c1 = e(1, 0) * s5 - e(1, 2) * s2 + e(1, 3) * s1;
    const double c2 = e(1, 0) * s4 - e(1, 1) * s2 + e(1, 3) * s0;
    const double c3 = e(1, 0) * s3 - e(1, 1) * s1 + e(1, 2) * s0;
    return e(0, 0) * c0 - e(0, 1) * c1 + e(0, 2) * c2 - e(0, 3) * c3;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return CompareApproximately(*this, identity, epsilon);
}

void MultiplyMatrices4x4f(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    MatrixMultiply4x4(a.m_Data, b.m_Data, out.m_Data);
}

void MultiplyMatrices4x4f(Matrix4x4f& lhs, const Matrix4x4f& rhs)
{
    MultiplyMatrices4x4f(lhs, rhs, lhs);
}

Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result;
    MultiplyMatrices4x4f(a, b, result);
    return result;
}

void MultiplyMatrices3x4f(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
    {
        const float* bc = &b.m_Data[column * 4];
        for (int row = 0; row < 3; ++row)
            result[column * 4 + row] = a.m_Data[row] * bc[0] + a.m_Data[4 + row] * bc[1] + a.m_Data[8 + row] * bc[2];
        result[column * 4 + 3] = 0.0F;
    }
    for (int row = 0; row < 3; ++row)
        result[12 + row] += a.m_Data[12 + row];
    result[15] = 1.0F;
    out.CopyFrom(result);
}

namespace
{
// One half of a row of the elimination matrix, four floats in one register.
typedef float Float4 __attribute__((vector_size(16)));
} // namespace

bool InvertMatrixGeneral(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Rows of [in | identity], each as a left and a right half. Subtracting a zero term changes nothing,
    // so whole halves are updated at once instead of skipping zero entries one by one.
    Float4 left[4], right[4];
    for (int row = 0; row < 4; ++row)
    {
        left[row] = Float4{in.Get(row, 0), in.Get(row, 1), in.Get(row, 2), in.Get(row, 3)};
        right[row] = Float4{row == 0 ? 1.0F : 0.0F, row == 1 ? 1.0F : 0.0F, row == 2 ? 1.0F : 0.0F, row == 3 ? 1.0F : 0.0F};
    }

    float inversePivots[4];
    for (int column = 0; column < 4; ++column)
    {
        // Partial pivoting: the remaining row with the largest magnitude in this column.
        int pivotRow = column;
        float largest = std::fabs(left[column][column]);
        for (int row = column + 1; row < 4; ++row)
        {
            const float candidate = std::fabs(left[row][column]);
            pivotRow = candidate > largest ? row : pivotRow;
            largest = candidate > largest ? candidate : largest;
        }
        std::swap(left[column], left[pivotRow]);
        std::swap(right[column], right[pivotRow]);

        const float pivot = left[column][column];
        if (pivot == 0.0F)
        {
            std::memset(out.m_Data, 0, sizeof(out.m_Data));
            return false;
        }
        inversePivots[column] = 1.0F / pivot;
        for (int row = column + 1; row < 4; ++row)
        {
            const float multiplier = left[row][column] * inversePivots[column];
            left[row] -= multiplier * left[column];
            right[row] -= multiplier * right[column];
        }
    }

    // Back substitution; the left half is upper triangular now (entries below the diagonal are not read).
    for (int column = 3; column >= 0; --column)
    {
        right[column] *= inversePivots[column];
        for (int row = 0; row < column; ++row)
            right[row] -= left[row][column] * right[column];
    }

    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = right[row][column];
    return true;
}

bool InvertMatrixAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const Matrix4x4f m = in; // out may be in
    auto e = [&m](int row, int column) { return m.Get(row, column); };

    // Positive and negative products summed apart, as the rounding of a nearly singular block is then kinder.
    float positive = 0.0F, negative = 0.0F;
    auto accumulate = [&](float product) { (product >= 0.0F ? positive : negative) += product; };
    accumulate(e(0, 0) * e(1, 1) * e(2, 2));
    accumulate(e(1, 0) * e(2, 1) * e(0, 2));
    accumulate(e(2, 0) * e(0, 1) * e(1, 2));
    accumulate(-e(2, 0) * e(1, 1) * e(0, 2));
    accumulate(-e(1, 0) * e(0, 1) * e(2, 2));
    accumulate(-e(0, 0) * e(2, 1) * e(1, 2));
    const float determinant = positive + negative;

    if (determinant * determinant < 1e-25F)
    {
        std::memset(out.m_Data, 0, sizeof(out.m_Data));
        return false;
    }

    const float inverse = 1.0F / determinant;
    out.Get(0, 0) = (e(1, 1) * e(2, 2) - e(2, 1) * e(1, 2)) * inverse;
    out.Get(0, 1) = -(e(0, 1) * e(2, 2) - e(2, 1) * e(0, 2)) * inverse;
    out.Get(0, 2) = (e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2)) * inverse;
    out.Get(1, 0) = -(e(1, 0) * e(2, 2) - e(2, 0) * e(1, 2)) * inverse;
    out.Get(1, 1) = (e(0, 0) * e(2, 2) - e(2, 0) * e(0, 2)) * inverse;
    out.Get(1, 2) = -(e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2)) * inverse;
    out.Get(2, 0) = (e(1, 0) * e(2, 1) - e(2, 0) * e(1, 1)) * inverse;
    out.Get(2, 1) = -(e(0, 0) * e(2, 1) - e(2, 0) * e(0, 1)) * inverse;
    out.Get(2, 2) = (e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1)) * inverse;

    for (int row = 0; row < 3; ++row)
        out.Get(row, 3) = -(out.Get(row, 0) * e(0, 3) + out.Get(row, 1) * e(1, 3) + out.Get(row, 2) * e(2, 3));
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0F;
    out.Get(3, 3) = 1.0F;
    return true;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < epsilon))
            return false;
    return true;
}

int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float epsilon)
{
    const float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    const float smallest = std::min({lengths[0], lengths[1], lengths[2]});
    const float largest = std::max({lengths[0], lengths[1], lengths[2]});
    if (smallest >= 1.0F - epsilon && largest <= 1.0F + epsilon)
    {
        outUniformScale = 1.0F;
        return 0;
    }
    if (smallest != 0.0F && largest / smallest < 1.0F + epsilon)
    {
        outUniformScale = smallest;
        return 1;
    }
    return 2;
}

void QuaternionToMatrix4x4f(const Quaternionf& q, Matrix4x4f& outMatrix)
{
    Matrix3x3f rotation;
    QuaternionToMatrix3x3f(q, rotation);
    outMatrix.FromMatrix3x3(rotation);
}

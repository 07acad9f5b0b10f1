#include "Runtime/Math/Matrix3x3.h"

#include <cmath>
#include <utility>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int column = 0; column < 3; ++column)
    {
        Get(0, column) = a[column];
        Get(1, column) = b[column];
        Get(2, column) = c[column];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::FromToRotation(const Vector3f& from, const Vector3f& to)
{
    const float e = Dot(from, to);
    if (e > 0.999999F)
        return SetIdentity();

    if (e < -0.999999F)
    {
        // Opposite vectors: a half-turn about any axis perpendicular to from.
        Vector3f u(0.0F, from.z, -from.y);
        if (from.y * from.y + from.z * from.z < 1e-6F)
            u = Vector3f(-from.z, 0.0F, from.x);
        const Vector3f axis = Cross(Normalize(u), from);
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                Get(row, column) = 2.0F * axis[row] * axis[column] - (row == column ? 1.0F : 0.0F);
        return *this;
    }

    const Vector3f v = Cross(from, to);
    const float h = (1.0F - e) / Dot(v, v);
    const float hvx = h * v.x, hvz = h * v.z, hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    Get(0, 0) = e + hvx * v.x;
    Get(0, 1) = hvxy - v.z;
    Get(0, 2) = hvxz + v.y;
    Get(1, 0) = hvxy + v.z;
    Get(1, 1) = e + h * v.y * v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 0) = hvxz - v.y;
    Get(2, 1) = hvyz + v.x;
    Get(2, 2) = e + hvz * v.z;
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f result;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) =
                a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
    return result;
}

Matrix3x3f& Matrix3x3f::Multiply(const Matrix3x3f& other)
{
    *this = *this * other;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f m(*this);
    const bool invertible = InvertMatrixGeneral(m, m);
    FromMatrix4x4(m);
    return invertible;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool invertible = Invert();
    Transpose();
    return invertible;
}

void QuaternionToMatrix3x3f(const Quaternionf& q, Matrix3x3f& outMatrix)
{
    const float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    float* m = outMatrix.m_Data;
    m[0] = 1.0F - (yy + zz); m[1] = xy + wz;          m[2] = xz - wy;
    m[3] = xy - wz;          m[4] = 1.0F - (xx + zz); m[5] = yz + wx;
    m[6] = xz + wy;          m[7] = yz - wx;          m[8] = 1.0F - (xx + yy);
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0F)
    {
        const float s = std::sqrt(trace + 1.0F);
        const float r = 0.5F / s;
        q = Quaternionf((m.Get(2, 1) - m.Get(1, 2)) * r, (m.Get(0, 2) - m.Get(2, 0)) * r,
                        (m.Get(1, 0) - m.Get(0, 1)) * r, s * 0.5F);
    }
    else
    {
        // Build from the largest diagonal element; s >= 1 there, so the division is safe.
        int i = m.Get(0, 0) < m.Get(1, 1) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        const float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0F);
        const float r = 0.5F / s;
        q[i] = s * 0.5F;
        q.w = (m.Get(k, j) - m.Get(j, k)) * r;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * r;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * r;
    }
    return Normalize(q);
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& outEuler)
{
    bool unique = true;
    const float m12 = m.Get(1, 2);
    if (m12 < 0.999F && m12 > -0.999F)
    {
        outEuler = Vector3f(std::asin(-m12), std::atan2(m.Get(0, 2), m.Get(2, 2)), std::atan2(m.Get(1, 0), m.Get(1, 1)));
    }
    else if (m12 <= -0.999F)
    {
        // Looking straight up or down, y and z turn about the same axis: all of it goes to y.
        outEuler = Vector3f(1.5707964F, std::atan2(m.Get(0, 1), m.Get(0, 0)), 0.0F);
        unique = false;
    }
    else
    {
        outEuler = Vector3f(4.712389F, std::atan2(-m.Get(0, 1), m.Get(0, 0)), 0.0F);
        unique = false;
    }

    for (int i = 0; i < 3; ++i)
    {
        if (outEuler[i] < -1e-4F)
            outEuler[i] += 6.2831855F;
        else if (outEuler[i] > 6.2830853F)
            outEuler[i] -= 6.2831855F;
    }
    return unique;
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& outMatrix)
{
    const float viewLength = Magnitude(view);
    if (viewLength < 1e-5F)
    {
        outMatrix.SetIdentity();
        return false;
    }
    const Vector3f z = view / viewLength;
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < 1e-5F)
    {
        outMatrix.SetIdentity();
        return false;
    }
    x /= xLength;
    const Vector3f y = Cross(z, x);
    if (std::fabs(SqrMagnitude(y) - 1.0F) >= 1e-6F)
        return false;

    for (int row = 0; row < 3; ++row)
    {
        outMatrix.Get(row, 0) = x[row];
        outMatrix.Get(row, 1) = y[row];
        outMatrix.Get(row, 2) = z[row];
    }
    return true;
}

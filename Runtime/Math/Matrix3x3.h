#pragma once
// 3x3 float matrix, column-major (row r, column c at index c * 3 + r), acting on column vectors.
#include "Runtime/Math/Vector3.h"

struct Quaternionf;
struct Matrix4x4f;

struct Matrix3x3f
{
    float m_Data[9];

    Matrix3x3f() = default; // uninitialised, like the other value types' storage
    explicit Matrix3x3f(const Matrix4x4f& m) { FromMatrix4x4(m); }

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // The upper-left 3x3 block of m.
    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& m);
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rows 0, 1, 2 become a, b, c.
    Matrix3x3f& SetRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Rotation taking the unit vector from onto the unit vector to.
    Matrix3x3f& FromToRotation(const Vector3f& from, const Vector3f& to);

    // this = this x other.
    Matrix3x3f& Multiply(const Matrix3x3f& other);
    Matrix3x3f& Transpose();
    // In place; a singular matrix becomes all zeros and the result is false.
    bool Invert();
    // Inverse, then transpose (the normal matrix); false and all zeros when singular.
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f GetColumn(int column) const { return Vector3f(&m_Data[column * 3]); }
};

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// The standard rotation matrix of a unit quaternion.
void QuaternionToMatrix3x3f(const Quaternionf& q, Matrix3x3f& outMatrix);
// The rotation of a 3x3 rotation matrix by the trace method, normalised.
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);
// Euler angles (radians, Ry x Rx x Rz) of a rotation matrix, each in [-1e-4, 2 pi - 1e-4]. False at the poles
// (|m(1,2)| >= 0.999), where z is set to 0 and y carries the combined turn.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& outEuler);
// Columns x, y, z with z = view normalised, x = up x z normalised, y = z x x. False when view is about zero
// or parallel to up (out becomes the identity) or when the basis came out not orthonormal (out untouched).
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& outMatrix);

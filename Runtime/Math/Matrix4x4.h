#pragma once
// 4x4 float matrix, column-major (row r, column c at index c * 4 + r), acting on column vectors: p' = M x p.
// Columns 0 to 2 are the rotated and scaled axes, column 3 the translation.
#include "Runtime/Math/Vector3.h"

struct Quaternionf;
struct Matrix3x3f;

struct Matrix4x4f
{
    float m_Data[16];

    Matrix4x4f() = default; // uninitialised, like the other value types' storage
    explicit Matrix4x4f(const Matrix3x3f& m) { FromMatrix3x3(m); }

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    // Serialized row by row as e00, e01, ... e33 (eRC: row R, column C).
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
    static const char* GetTypeString() { return "Matrix4x4f"; }

    // Construction: each overwrites the whole matrix.
    Matrix4x4f& SetIdentity();
    Matrix4x4f& CopyFrom(const float* sixteenFloats);
    // The 3x3 as the upper-left block, the rest identity.
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& m);
    Matrix4x4f& SetTranslate(const Vector3f& v);
    Matrix4x4f& SetScale(const Vector3f& v);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // The inverse of SetTR(position, rotation).
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetPositionAndBasis(const Vector3f& position, const Vector3f& xAxis, const Vector3f& yAxis, const Vector3f& zAxis);
    // Rows 0, 1, 2 are a, b, c; no translation.
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);

    // Projections: clip depth from -1 to 1, camera looking down -z. Note the order top, bottom in SetFrustum.
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);

    // this = this x scale(v) and this = this x translation(v).
    Matrix4x4f& Scale(const Vector3f& v);
    Matrix4x4f& Translate(const Vector3f& v);
    Matrix4x4f& Transpose();
    Matrix4x4f& operator*=(const Matrix4x4f& other);

    // Full cofactor expansion in double precision.
    double GetDeterminant() const;
    // True when every element differs from the identity's by strictly less than epsilon.
    bool IsIdentity(float epsilon) const;

    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    Vector3f GetAxisX() const { return Vector3f(&m_Data[0]); }
    Vector3f GetAxisY() const { return Vector3f(&m_Data[4]); }
    Vector3f GetAxisZ() const { return Vector3f(&m_Data[8]); }
    Vector3f GetPosition() const { return Vector3f(&m_Data[12]); }
    void SetPosition(const Vector3f& v) { m_Data[12] = v.x; m_Data[13] = v.y; m_Data[14] = v.z; }
};

// lhs = lhs x rhs; the two may be the same matrix.
void MultiplyMatrices4x4f(Matrix4x4f& lhs, const Matrix4x4f& rhs);
// out = a x b; out may be a or b.
void MultiplyMatrices4x4f(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b);
// out = a x b for affine matrices: only the upper three rows are computed, the last row is 0 0 0 1.
void MultiplyMatrices3x4f(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Gauss-Jordan elimination with partial pivoting. A singular matrix fills out with zeros and gives false.
// in and out may be the same matrix.
bool InvertMatrixGeneral(const Matrix4x4f& in, Matrix4x4f& out);
// For matrices whose last row is 0 0 0 1. Fails (zeros, false) when the squared determinant of the 3x3 block
// is below 1e-25, which also rejects invertible matrices with very small scales. in and out may be the same.
bool InvertMatrixAffine(const Matrix4x4f& in, Matrix4x4f& out);

// True when all 16 elements differ by strictly less than epsilon.
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);
// From the lengths of the first three columns: 0 no scale (outUniformScale = 1), 1 uniform
// (outUniformScale = the scale), 2 non-uniform (outUniformScale not written).
int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float epsilon);

// The standard rotation matrix of a unit quaternion, without translation.
void QuaternionToMatrix4x4f(const Quaternionf& q, Matrix4x4f& outMatrix);

#pragma once
// OrvelEngine.Matrix4x4: sixteen floats stored column by column as the engine's Matrix4x4f (the
// first digit of a field is the row; element (r, c) is number r + 4c). Products, element access and
// comparisons are computed here; inversion, transposition, TRS and projections go to the engine
// through internal calls.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvelEngine
{
struct Matrix4x4
{
    ORVEL_STRUCT(Matrix4x4)
    ORVEL_DECLARE_FIELD(m00, float);
    ORVEL_DECLARE_FIELD(m10, float);
    ORVEL_DECLARE_FIELD(m20, float);
    ORVEL_DECLARE_FIELD(m30, float);
    ORVEL_DECLARE_FIELD(m01, float);
    ORVEL_DECLARE_FIELD(m11, float);
    ORVEL_DECLARE_FIELD(m21, float);
    ORVEL_DECLARE_FIELD(m31, float);
    ORVEL_DECLARE_FIELD(m02, float);
    ORVEL_DECLARE_FIELD(m12, float);
    ORVEL_DECLARE_FIELD(m22, float);
    ORVEL_DECLARE_FIELD(m32, float);
    ORVEL_DECLARE_FIELD(m03, float);
    ORVEL_DECLARE_FIELD(m13, float);
    ORVEL_DECLARE_FIELD(m23, float);
    ORVEL_DECLARE_FIELD(m33, float);

    // Element access in memory order; IndexOutOfRangeException outside 0..15. The row and column
    // forms compute the index and rely on that check alone.
    float get_Item(int32_t row, int32_t column) const;
    ORVEL_EXPOSE_AS(get_Item, float (Matrix4x4::*)(int32_t, int32_t) const);
    void set_Item(int32_t row, int32_t column, float value);
    ORVEL_EXPOSE_AS(set_Item, void (Matrix4x4::*)(int32_t, int32_t, float));
    float get_Item(int32_t index) const;
    void set_Item(int32_t index, float value);
    Vector4 GetColumn(int32_t i) const;
    ORVEL_EXPOSE(GetColumn);
    void SetColumn(int32_t i, Vector4 v);  // element by element: writes before a bad index stay
    ORVEL_EXPOSE(SetColumn);
    Vector4 GetRow(int32_t i) const;
    ORVEL_EXPOSE(GetRow);
    void SetRow(int32_t i, Vector4 v);
    ORVEL_EXPOSE(SetRow);

    static Matrix4x4 Inverse(Matrix4x4 m);  // all zeros for a singular matrix
    ORVEL_EXPOSE(Inverse);
    static Matrix4x4 Transpose(Matrix4x4 m);
    ORVEL_EXPOSE(Transpose);
    static bool Invert(Matrix4x4 inMatrix, Matrix4x4& dest);
    ORVEL_EXPOSE(Invert);
    Matrix4x4 get_inverse() const;
    ORVEL_EXPOSE(get_inverse);
    Matrix4x4 get_transpose() const;
    ORVEL_EXPOSE(get_transpose);
    bool get_isIdentity() const;  // every element within 1e-5 (strictly) of the identity's
    ORVEL_EXPOSE(get_isIdentity);

    Vector3 MultiplyPoint(Vector3 v) const;  // with the division by w
    ORVEL_EXPOSE(MultiplyPoint);
    Vector3 MultiplyPoint3x4(Vector3 v) const;
    ORVEL_EXPOSE(MultiplyPoint3x4);
    Vector3 MultiplyVector(Vector3 v) const;
    ORVEL_EXPOSE(MultiplyVector);
    static Matrix4x4 Scale(Vector3 v);
    ORVEL_EXPOSE(Scale);
    static Matrix4x4 get_zero();
    ORVEL_EXPOSE(get_zero);
    static Matrix4x4 get_identity();
    ORVEL_EXPOSE(get_identity);
    void SetTRS(Vector3 pos, Quaternion q, Vector3 s);
    ORVEL_EXPOSE(SetTRS);
    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    ORVEL_EXPOSE(TRS);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    ORVEL_EXPOSE(Ortho);
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);  // fov in degrees
    ORVEL_EXPOSE(Perspective);

    managed::Ref<System::String> ToString() const;
    managed::Ref<System::String> ToString(System::String* format) const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // each column within the vectors' tolerance
bool operator!=(const Matrix4x4& a, const Matrix4x4& b);
} // namespace OrvelEngine

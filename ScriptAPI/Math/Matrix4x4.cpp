#include "ScriptAPI/Math/Matrix4x4.h"

#include <cstddef>

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Matrix4x4, "OrvelEngine.dll", "OrvelEngine", "Matrix4x4")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

static_assert(offsetof(Matrix4x4, m33) == 15 * sizeof(float), "the elements are sixteen floats in a row");

namespace
{
const float* Elements(const Matrix4x4& m) { return reinterpret_cast<const float*>(&m); }
float* Elements(Matrix4x4& m) { return reinterpret_cast<float*>(&m); }

void CheckIndex(int32_t index)
{
    if (index < 0 || index > 15)
        mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Matrix4x4 index must be 0 to 15."));
}
} // namespace

float Matrix4x4::get_Item(int32_t row, int32_t column) const { return get_Item(row + column * 4); }
void Matrix4x4::set_Item(int32_t row, int32_t column, float value) { set_Item(row + column * 4, value); }

float Matrix4x4::get_Item(int32_t index) const
{
    CheckIndex(index);
    return Elements(*this)[index];
}

void Matrix4x4::set_Item(int32_t index, float value)
{
    CheckIndex(index);
    Elements(*this)[index] = value;
}

Vector4 Matrix4x4::GetColumn(int32_t i) const
{
    float x = get_Item(i * 4);
    float y = get_Item(i * 4 + 1);
    float z = get_Item(i * 4 + 2);
    return Vector4(x, y, z, get_Item(i * 4 + 3));
}

void Matrix4x4::SetColumn(int32_t i, Vector4 v)
{
    set_Item(i * 4, v.x);
    set_Item(i * 4 + 1, v.y);
    set_Item(i * 4 + 2, v.z);
    set_Item(i * 4 + 3, v.w);
}

Vector4 Matrix4x4::GetRow(int32_t i) const
{
    float x = get_Item(i);
    float y = get_Item(i + 4);
    float z = get_Item(i + 8);
    return Vector4(x, y, z, get_Item(i + 12));
}

void Matrix4x4::SetRow(int32_t i, Vector4 v)
{
    set_Item(i, v.x);
    set_Item(i + 4, v.y);
    set_Item(i + 8, v.z);
    set_Item(i + 12, v.w);
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m)
{
    return ORVEL_ICALL(Matrix4x4 (*)(Matrix4x4*), "OrvelEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvelEngine.Matrix4x4&)")(&m);
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m)
{
    return ORVEL_ICALL(Matrix4x4 (*)(Matrix4x4*), "OrvelEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvelEngine.Matrix4x4&)")(&m);
}

bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& dest)
{
    return ORVEL_ICALL(bool (*)(Matrix4x4*, Matrix4x4*),
                       "OrvelEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvelEngine.Matrix4x4&,OrvelEngine.Matrix4x4&)")(
        &inMatrix, &dest);
}

Matrix4x4 Matrix4x4::get_inverse() const { return Inverse(*this); }
Matrix4x4 Matrix4x4::get_transpose() const { return Transpose(*this); }

bool Matrix4x4::get_isIdentity() const
{
    return ORVEL_ICALL(bool (*)(const Matrix4x4*), "OrvelEngine.Matrix4x4::get_isIdentity()")(this);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 v) const
{
    Vector3 p = MultiplyPoint3x4(v);
    float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    w = 1.0f / w;
    return Vector3(p.x * w, p.y * w, p.z * w);
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 v) const
{
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
                   m20 * v.x + m21 * v.y + m22 * v.z + m23);
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return Vector3(m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                   m20 * v.x + m21 * v.y + m22 * v.z);
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    Matrix4x4 m = get_zero();
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::get_zero() { return Matrix4x4{}; }

Matrix4x4 Matrix4x4::get_identity()
{
    Matrix4x4 m{};
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

void Matrix4x4::SetTRS(Vector3 pos, Quaternion q, Vector3 s) { *this = TRS(pos, q, s); }

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s)
{
    return ORVEL_ICALL(Matrix4x4 (*)(Vector3*, Quaternion*, Vector3*),
                       "OrvelEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvelEngine.Vector3&,OrvelEngine.Quaternion&,"
                       "OrvelEngine.Vector3&)")(&pos, &q, &s);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return ORVEL_ICALL(Matrix4x4 (*)(float, float, float, float, float, float),
                       "OrvelEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,"
                       "System.Single,System.Single)")(left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return ORVEL_ICALL(Matrix4x4 (*)(float, float, float, float),
                       "OrvelEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)")(
        fov, aspect, zNear, zFar);
}

managed::Ref<System::String> Matrix4x4::ToString() const
{
    return bcl::Format(ORVEL_STR("{0:F4} {1:F4} {2:F4} {3:F4}\n{4:F4} {5:F4} {6:F4} {7:F4}\n"
                                 "{8:F4} {9:F4} {10:F4} {11:F4}\n{12:F4} {13:F4} {14:F4} {15:F4}\n"),
                       m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

managed::Ref<System::String> Matrix4x4::ToString(System::String* format) const
{
    auto text = [format](float value) { return bcl::SingleToString(value, format); };
    return bcl::Format(ORVEL_STR("{0} {1} {2} {3}\n{4} {5} {6} {7}\n{8} {9} {10} {11}\n{12} {13} {14} {15}\n"),
                       text(m00), text(m01), text(m02), text(m03), text(m10), text(m11), text(m12), text(m13),
                       text(m20), text(m21), text(m22), text(m23), text(m30), text(m31), text(m32), text(m33));
}

int32_t Matrix4x4::GetHashCode() const
{
    return mathvalues::CombineHashes(GetColumn(0).GetHashCode(), GetColumn(1).GetHashCode(),
                                     GetColumn(2).GetHashCode(), GetColumn(3).GetHashCode());
}

bool Matrix4x4::Equals(System::Object* other) const
{
    // Column by column as Vector4.Equals compares them: exact, NaN equal to NaN.
    const Matrix4x4* m = mathvalues::SameClassPayload<Matrix4x4>(other);
    if (m == nullptr)
        return false;
    for (int32_t i = 0; i < 16; ++i)
        if (!mathvalues::SingleEquals(Elements(*this)[i], Elements(*m)[i]))
            return false;
    return true;
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 result;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
        {
            const float* a = reinterpret_cast<const float*>(&lhs);
            const float* b = reinterpret_cast<const float*>(&rhs);
            reinterpret_cast<float*>(&result)[r + 4 * c] =
                a[r] * b[4 * c] + a[r + 4] * b[4 * c + 1] + a[r + 8] * b[4 * c + 2] + a[r + 12] * b[4 * c + 3];
        }
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    return Vector4(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                   m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                   m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                   m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w);
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) && a.GetColumn(2) == b.GetColumn(2) &&
           a.GetColumn(3) == b.GetColumn(3);
}

bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
} // namespace OrvelEngine

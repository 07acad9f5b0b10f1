// The native side of the script math values: the quaternion, matrix and bounds operations that
// need the engine's math library. Arguments arrive as pointers to script values laid out as the
// native types; results go back by value. None of the bodies touches a script object or raises:
// degenerate input has a defined answer (identity, zeros, or a miss).
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Utilities/Log.h"

// The script-side value types, named only for the call-site check: a call site that returns one of
// them by value must bind to a body registered as returning it.
namespace OrvelEngine
{
struct Vector3;
struct Quaternion;
struct Matrix4x4;
} // namespace OrvelEngine

namespace
{
float ClampUnit(float t)
{
    // NaN passes unchanged.
    if (t < 0.0F)
        return 0.0F;
    return t > 1.0F ? 1.0F : t;
}

Quaternionf Quaternion_LookRotation(const Vector3f* forward, const Vector3f* up)
{
    Quaternionf result = Quaternionf::identity();
    if (LookRotationToQuaternion(*forward, *up, result))
        return result;
    const float length = Magnitude(*forward);
    if (length > 1e-5F)
    {
        // Along up (or otherwise without a frame): the shortest turn from +z to forward.
        Matrix3x3f turn;
        turn.FromToRotation(Vector3f(0.0F, 0.0F, 1.0F), *forward / length);
        return MatrixToQuaternion(turn);
    }
    LogString("Look rotation viewing vector is zero");
    return result;
}

Quaternionf Quaternion_Slerp(const Quaternionf* a, const Quaternionf* b, float t)
{
    return QuaternionSlerp(*a, *b, ClampUnit(t));
}

// The conjugate, not divided by the squared length: the inverse of unit quaternions only.
Quaternionf Quaternion_Inverse(const Quaternionf* q) { return Conjugate(*q); }

Vector3f Quaternion_ToEulerRad(const Quaternionf* q) { return QuaternionToEuler(NormalizeSafe(*q)); }

Quaternionf Quaternion_FromEulerRad(const Vector3f* euler) { return EulerToQuaternion(*euler); }

Matrix4x4f Matrix4x4_Inverse(const Matrix4x4f* m)
{
    Matrix4x4f result = *m;
    InvertMatrixGeneral(result, result);  // a singular matrix leaves zeros
    return result;
}

Matrix4x4f Matrix4x4_Transpose(const Matrix4x4f* m)
{
    Matrix4x4f result = *m;
    result.Transpose();
    return result;
}

bool Matrix4x4_Invert(const Matrix4x4f* in, Matrix4x4f* out) { return InvertMatrixGeneral(*in, *out); }

bool Matrix4x4_IsIdentity(const Matrix4x4f* self) { return self->IsIdentity(1e-5F); }

Matrix4x4f Matrix4x4_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale)
{
    Matrix4x4f result;
    result.SetTRS(*position, *rotation, *scale);
    return result;
}

Matrix4x4f Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetOrtho(left, right, bottom, top, zNear, zFar);
    return result;
}

Matrix4x4f Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetPerspective(fov, aspect, zNear, zFar);
    return result;
}

bool Bounds_Contains(const AABB* bounds, const Vector3f* point) { return bounds->Contains(*point); }

float Bounds_SqrDistance(const AABB* bounds, const Vector3f* point) { return PointAABBSqrDistance(*point, *bounds); }

bool Bounds_IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    float entry = 0.0F;
    if (!IntersectRayAABB(*ray, *bounds, entry))
        return false;  // the caller's distance keeps its value
    *distance = entry;
    return true;
}

void RegisterMathBindings()
{
    using OrvelEngine::Matrix4x4;
    using OrvelEngine::Quaternion;
    using OrvelEngine::Vector3;
    RegisterInternalCallReturning<Quaternion>("OrvelEngine.Quaternion::INTERNAL_CALL_LookRotation", &Quaternion_LookRotation);
    RegisterInternalCallReturning<Quaternion>("OrvelEngine.Quaternion::INTERNAL_CALL_Slerp", &Quaternion_Slerp);
    RegisterInternalCallReturning<Quaternion>("OrvelEngine.Quaternion::INTERNAL_CALL_Inverse", &Quaternion_Inverse);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", &Quaternion_ToEulerRad);
    RegisterInternalCallReturning<Quaternion>("OrvelEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                                       &Quaternion_FromEulerRad);
    RegisterInternalCallReturning<Matrix4x4>("OrvelEngine.Matrix4x4::INTERNAL_CALL_Inverse", &Matrix4x4_Inverse);
    RegisterInternalCallReturning<Matrix4x4>("OrvelEngine.Matrix4x4::INTERNAL_CALL_Transpose", &Matrix4x4_Transpose);
    RegisterInternalCall("OrvelEngine.Matrix4x4::INTERNAL_CALL_Invert", &Matrix4x4_Invert);
    RegisterInternalCall("OrvelEngine.Matrix4x4::get_isIdentity", &Matrix4x4_IsIdentity);
    RegisterInternalCallReturning<Matrix4x4>("OrvelEngine.Matrix4x4::INTERNAL_CALL_TRS", &Matrix4x4_TRS);
    RegisterInternalCallReturning<Matrix4x4>("OrvelEngine.Matrix4x4::Ortho", &Matrix4x4_Ortho);
    RegisterInternalCallReturning<Matrix4x4>("OrvelEngine.Matrix4x4::Perspective", &Matrix4x4_Perspective);
    RegisterInternalCall("OrvelEngine.Bounds::INTERNAL_CALL_Internal_Contains", &Bounds_Contains);
    RegisterInternalCall("OrvelEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", &Bounds_SqrDistance);
    RegisterInternalCall("OrvelEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", &Bounds_IntersectRay);
}

const bool s_MathBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterMathBindings);
    return true;
}();
} // namespace

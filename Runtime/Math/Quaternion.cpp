#include "Runtime/Math/Quaternion.h"

#include <algorithm>

#include "Runtime/Math/Matrix3x3.h"

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    float d = Dot(a, b);
    Quaternionf target = b;
    if (d < 0.0F)
    {
        target = -b;
        d = -d;
    }

    if (d < 0.95F)
    {
        const float angle = std::acos(d);
        const float invSin = 1.0F / std::sin(angle);
        return (a * std::sin((1.0F - t) * angle) + target * std::sin(t * angle)) * invSin;
    }
    // Nearly parallel: sin(angle) is too small to divide by, so interpolate linearly.
    return Normalize(a + (target - a) * t);
}

float QuaternionAngle(const Quaternionf& a, const Quaternionf& b)
{
    return 2.0F * std::acos(std::min(std::fabs(Dot(a, b)), 1.0F));
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    const Quaternionf qx(std::sin(euler.x * 0.5F), 0.0F, 0.0F, std::cos(euler.x * 0.5F));
    const Quaternionf qy(0.0F, std::sin(euler.y * 0.5F), 0.0F, std::cos(euler.y * 0.5F));
    const Quaternionf qz(0.0F, 0.0F, std::sin(euler.z * 0.5F), std::cos(euler.z * 0.5F));
    return qy * qx * qz;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3f(q, m);
    Vector3f euler;
    MatrixToEuler(m, euler);
    return euler;
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& outRotation)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, m))
        return false;
    outRotation = MatrixToQuaternion(m);
    return true;
}

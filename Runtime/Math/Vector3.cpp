#include "Runtime/Math/Vector3.h"

void OrthoNormalize(Vector3f& a, Vector3f& b)
{
    const float lengthA = Magnitude(a);
    a = lengthA > 1e-5F ? a / lengthA : Vector3f::xAxis;

    b -= a * Dot(a, b);
    const float lengthB = Magnitude(b);
    b = lengthB < 1e-5F ? OrthogonalVector(a) : b / lengthB;
}

Vector3f OrthogonalVector(const Vector3f& n)
{
    if (std::fabs(n.z) > 0.70710677F)
    {
        const float k = std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0F, -n.z / k, n.y / k);
    }
    const float k = std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y / k, n.x / k, 0.0F);
}

Vector3f NormalizeRobust(const Vector3f& v, float& outInverseLength)
{
    Vector3f a = v;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i]) < 1e-5F)
            a[i] = 0.0F;

    // Largest magnitude wins; ties go to x, then y.
    const Vector3f magnitudes = Abs(a);
    int largest = 0;
    if (magnitudes.y > magnitudes.x)
        largest = magnitudes.z > magnitudes.y ? 2 : 1;
    else if (magnitudes.z > magnitudes.x)
        largest = 2;

    const float divisor = magnitudes[largest];
    if (divisor == 0.0F)
    {
        outInverseLength = 0.0F;
        return Vector3f::yAxis;
    }

    const int j = largest == 0 ? 1 : 0;
    const int k = largest == 2 ? 1 : 2;
    const double u = a[j] / divisor;
    const double w = a[k] / divisor;
    const double s = 1.0 / std::sqrt(1.0 + u * u + w * w);

    Vector3f result;
    result[j] = static_cast<float>(u * s);
    result[k] = static_cast<float>(w * s);
    result[largest] = static_cast<float>(a[largest] < 0.0F ? -s : s);
    outInverseLength = static_cast<float>(s / divisor);
    return result;
}

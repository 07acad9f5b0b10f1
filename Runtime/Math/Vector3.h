#pragma once
// Three-component float vector: positions, directions, scales and Euler angles (radians).
// Arrays of vectors are packed three floats per element.
#include <cmath>

struct Vector3f
{
    float x, y, z;

    constexpr Vector3f() : x(0.0F), y(0.0F), z(0.0F) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    explicit constexpr Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    constexpr float& operator[](int i) { return (&x)[i]; }
    constexpr const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    constexpr Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    constexpr bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline constexpr Vector3f Vector3f::zero(0.0F, 0.0F, 0.0F);
inline constexpr Vector3f Vector3f::one(1.0F, 1.0F, 1.0F);
inline constexpr Vector3f Vector3f::xAxis(1.0F, 0.0F, 0.0F);
inline constexpr Vector3f Vector3f::yAxis(0.0F, 1.0F, 0.0F);
inline constexpr Vector3f Vector3f::zAxis(0.0F, 0.0F, 1.0F);

constexpr Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
constexpr Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
constexpr Vector3f operator-(const Vector3f& v) { return Vector3f(-v.x, -v.y, -v.z); }
constexpr Vector3f operator*(const Vector3f& v, float s) { return Vector3f(v.x * s, v.y * s, v.z * s); }
constexpr Vector3f operator*(float s, const Vector3f& v) { return Vector3f(v.x * s, v.y * s, v.z * s); }
constexpr Vector3f operator/(const Vector3f& v, float s) { return Vector3f(v.x / s, v.y / s, v.z / s); }

constexpr float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
constexpr float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
// Component-wise product.
constexpr Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
constexpr Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return a + (b - a) * t; }
inline Vector3f Abs(const Vector3f& v) { return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
// The smaller and greater of two floats, a NaN giving way to the other value as std::fmin and std::fmax do;
// written as comparisons because the optimised g++ build calls the library's fminf and fmaxf out of line.
constexpr float MinOrNumber(float a, float b) { return (a < b || b != b) ? a : b; }
constexpr float MaxOrNumber(float a, float b) { return (a > b || b != b) ? a : b; }
constexpr Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(MinOrNumber(a.x, b.x), MinOrNumber(a.y, b.y), MinOrNumber(a.z, b.z));
}
constexpr Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(MaxOrNumber(a.x, b.x), MaxOrNumber(a.y, b.y), MaxOrNumber(a.z, b.z));
}
// True when every component differs by strictly less than epsilon.
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon)
{
    return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon && std::fabs(a.z - b.z) < epsilon;
}

// a becomes unit length ((1, 0, 0) when it is about zero); b becomes unit length and perpendicular to a
// (any perpendicular when b is about parallel to a).
void OrthoNormalize(Vector3f& a, Vector3f& b);
// A unit vector perpendicular to n (n must not be zero).
Vector3f OrthogonalVector(const Vector3f& n);
// v divided by its length, computed with the largest component factored out so that tiny and huge vectors
// keep their precision. Components below 1e-5 in magnitude count as zero; a zero vector gives (0, 1, 0) and
// an inverse length of 0.
Vector3f NormalizeRobust(const Vector3f& v, float& outInverseLength);

#pragma once
// Two-component float vector (screen and texture coordinates, mouse positions).
#include <cmath>

struct Vector2f
{
    float x, y;

    constexpr Vector2f() : x(0.0F), y(0.0F) {}
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    constexpr float& operator[](int i) { return (&x)[i]; }
    constexpr const float& operator[](int i) const { return (&x)[i]; }

    constexpr Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector2f& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2f& operator/=(float s) { x /= s; y /= s; return *this; }

    constexpr bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
};

constexpr Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
constexpr Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
constexpr Vector2f operator-(const Vector2f& v) { return Vector2f(-v.x, -v.y); }
constexpr Vector2f operator*(const Vector2f& v, float s) { return Vector2f(v.x * s, v.y * s); }
constexpr Vector2f operator*(float s, const Vector2f& v) { return Vector2f(v.x * s, v.y * s); }
constexpr Vector2f operator/(const Vector2f& v, float s) { return Vector2f(v.x / s, v.y / s); }

constexpr float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
constexpr float SqrMagnitude(const Vector2f& v) { return Dot(v, v); }
inline float Magnitude(const Vector2f& v) { return std::sqrt(SqrMagnitude(v)); }
constexpr Vector2f Scale(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x * b.x, a.y * b.y); }
constexpr Vector2f Lerp(const Vector2f& a, const Vector2f& b, float t) { return a + (b - a) * t; }

#pragma once
// The vector arithmetic of the animation runtime on float4: lane-wise arithmetic, quaternion (Hamilton)
// products and rotation, and the one reciprocal and normalisation every caller uses: the hardware estimate
// refined by two Newton steps, so that results agree to a few units in the last place on every machine.
#include <cmath>

#include <xmmintrin.h>

#include "Runtime/Animation/Torsade/Float4.h"

namespace Torsade
{
inline __m128 load(const float4& v) { return _mm_load_ps(&v.x); }
inline float4 store(__m128 v)
{
    float4 result;
    _mm_store_ps(&result.x, v);
    return result;
}

inline float4 operator+(const float4& a, const float4& b) { return store(_mm_add_ps(load(a), load(b))); }
inline float4 operator-(const float4& a, const float4& b) { return store(_mm_sub_ps(load(a), load(b))); }
inline float4 operator*(const float4& a, const float4& b) { return store(_mm_mul_ps(load(a), load(b))); }
inline float4 operator*(const float4& a, float s) { return store(_mm_mul_ps(load(a), _mm_set1_ps(s))); }
inline float4 operator*(float s, const float4& a) { return a * s; }
inline float4 operator-(const float4& a) { return store(_mm_sub_ps(_mm_setzero_ps(), load(a))); }

inline float dot(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// 1 / x to a few ulp for finite non-zero x: the estimate and two Newton steps y' = y (2 - x y).
inline float rcp(float x)
{
    const __m128 v = _mm_set_ss(x);
    __m128 y = _mm_rcp_ss(v);
    const __m128 two = _mm_set_ss(2.0f);
    y = _mm_mul_ss(y, _mm_sub_ss(two, _mm_mul_ss(v, y)));
    y = _mm_mul_ss(y, _mm_sub_ss(two, _mm_mul_ss(v, y)));
    return _mm_cvtss_f32(y);
}

// 1 / sqrt(x) to a few ulp for x > 0: the estimate and two steps y' = y (1.5 - 0.5 x y y).
inline float rsqrt(float x)
{
    const __m128 v = _mm_set_ss(x);
    __m128 y = _mm_rsqrt_ss(v);
    const __m128 half = _mm_set_ss(0.5f), threeHalves = _mm_set_ss(1.5f);
    for (int step = 0; step < 2; ++step)
        y = _mm_mul_ss(y, _mm_sub_ss(threeHalves, _mm_mul_ss(_mm_mul_ss(half, v), _mm_mul_ss(y, y))));
    return _mm_cvtss_f32(y);
}

constexpr float4 kIdentityQuaternion{0.0f, 0.0f, 0.0f, 1.0f};

// q / |q|. A zero or non-finite length gives the identity rotation: a blend of nothing, or of values gone
// bad, must not spread NaN into every transform after it.
inline float4 normalize(const float4& q)
{
    const float lengthSquared = dot(q, q);
    if (!(lengthSquared > 0.0f) || !std::isfinite(lengthSquared))
        return kIdentityQuaternion;
    return q * rsqrt(lengthSquared);
}

inline float4 conj(const float4& q) { return {-q.x, -q.y, -q.z, q.w}; }

// The Hamilton product a b (w the scalar part).
inline float4 quatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v (x, y, z) turned by the unit quaternion q: q v conj(q), w kept.
inline float4 quatRotate(const float4& q, const float4& v)
{
    const float4 turned = quatMul(quatMul(q, float4(v.x, v.y, v.z, 0.0f)), conj(q));
    return {turned.x, turned.y, turned.z, v.w};
}

// The rotation of q scaled toward identity by w (beyond it for w > 1), without trigonometry.
inline float4 qweight(const float4& q, float w) { return normalize(float4(w * q.x, w * q.y, w * q.z, q.w)); }

// The x, y, z parts only (w ignored; the result's w is 0).
inline float dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float4 cross3(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
// The Euclidean length of x, y, z; a zero square gives 0.
inline float length3(const float4& v)
{
    const float squared = dot3(v, v);
    return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

// The shortest-arc rotation turning the direction from onto the direction to; identity when either is 0
// or they are opposite (the guarded normalisation of a zero quaternion).
inline float4 ShortestArc(const float4& from, const float4& to)
{
    const float4 axis = cross3(from, to);
    return normalize(float4(axis.x, axis.y, axis.z, dot3(from, to) + std::sqrt(dot3(from, from) * dot3(to, to))));
}

// +1 when a and b lie in the same hemisphere, -1 otherwise: the sign that makes q and -q blend as one.
inline float hemisphereSign(const float4& a, const float4& b) { return dot(a, b) >= 0.0f ? 1.0f : -1.0f; }
} // namespace Torsade

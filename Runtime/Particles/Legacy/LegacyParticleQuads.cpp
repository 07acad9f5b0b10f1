// The legacy renderer's quads: corners per mode in view space with the size limit, texture coordinates from the
// sheet, and the depth sort the sorted billboards keep from frame to frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Particles/Legacy/ParticleRenderer.h"

namespace
{
constexpr float kHalfSqrt2 = 0.70710677f;

struct QuadCorners
{
    Vector3f c[4];
};

// The drawn edge's half at view depth z.
float HalfEdge(const LegacyQuadSettings& s, float size, float z)
{
    float limit = s.limitWidth;
    if (!s.orthographic)
        limit = s.farClip != 0.0f ? -z * s.limitWidth / s.farClip : s.limitWidth;
    return std::fmin(size, limit) * 0.5f;
}

Vector3f StretchDirection(const LegacyQuadSettings& s, const Particle& p, float& k)
{
    const Vector3f d = p.velocity - s.cameraVelocity * s.cameraVelocityScale;
    const float lengthSquared = SqrMagnitude(d);
    k = lengthSquared > 0.00001f ? s.velocityScale + p.size * s.lengthScale / std::sqrt(lengthSquared) : 0.0f;
    return d;
}

void SheetCoordinates(const LegacyQuadSettings& s, const Particle& p, uint32_t frameSpan, float uv[4][2])
{
    if (s.uvFrameCount == 0 || s.uvFrames == nullptr)
    {
        const float plain[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            uv[i][0] = plain[i][0], uv[i][1] = plain[i][1];
        return;
    }
    float a = p.startEnergy != 0.0f ? p.energy / p.startEnergy : 0.0f;
    if (!(a > 0.0f))
        a = 0.0f;
    if (a > 1.0f)
        a = 1.0f;
    const uint32_t frame = LegacyFloatToCount(float(frameSpan) * (1.0f - a), 0xFFFFFFFFu) % s.uvFrameCount;
    const float* r = s.uvFrames[frame];
    uv[0][0] = r[0], uv[0][1] = r[1] + r[3];
    uv[1][0] = r[0] + r[2], uv[1][1] = r[1] + r[3];
    uv[2][0] = r[0] + r[2], uv[2][1] = r[1];
    uv[3][0] = r[0], uv[3][1] = r[1];
}
} // namespace

void WriteLegacyParticleQuads(const ParticleArray& particles, const LegacyQuadSettings& s, LegacyParticleVertex* out)
{
    const Matrix4x4f& V = s.view;
    int mode = s.mode == kLegacySortedBillboard ? kLegacyBillboard
               : s.mode == kLegacyVerticalBillboard ? kLegacyHorizontalBillboard
                                                    : s.mode;
    bool rotated = false;
    const uint32_t frameSpan = LegacyFloatToCount(float(s.uvFrameCount) * s.cycles, 0x7FFFFFFFu);
    const float offsets[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const Particle& p = particles[i];
        QuadCorners q{};
        if (p.rotation != 0.0f && (mode == kLegacyBillboard || mode == kLegacyHorizontalBillboard))
            rotated = true;
        const Vector3f P = V.MultiplyPoint3(p.position);
        if (mode == kLegacyBillboard)
        {
            const float h = HalfEdge(s, p.size, P.z);
            const float sinR = rotated ? std::sin(p.rotation) : 0.0f, cosR = rotated ? std::cos(p.rotation) : 1.0f;
            for (int c = 0; c < 4; ++c)
            {
                const float a = offsets[c][0] * h, b = offsets[c][1] * h;
                q.c[c] = Vector3f(P.x + a * cosR + b * sinR, P.y - a * sinR + b * cosR, P.z);
            }
        }
        else if (mode == kLegacyHorizontalBillboard)
        {
            const float h = rotated ? HalfEdge(s, p.size, P.z) : HalfEdge(s, p.size, P.z - kHalfSqrt2 * p.size);
            const float sinR = rotated ? std::sin(p.rotation) : 0.0f, cosR = rotated ? std::cos(p.rotation) : 1.0f;
            for (int c = 0; c < 4; ++c)
            {
                const float a = offsets[c][0] * h, b = offsets[c][1] * h;
                const Vector3f corner =
                    p.position + s.axisA * (a * cosR + b * sinR) + s.axisB * (-a * sinR + b * cosR);
                q.c[c] = V.MultiplyPoint3(corner);
            }
        }
        else if (mode == kLegacyStretchedAhead)
        {
            float k;
            const Vector3f d = StretchDirection(s, p, k);
            const Vector3f Q = V.MultiplyPoint3(p.position + d * k);
            float ex = Q.x - P.x, ey = Q.y - P.y;
            if (ex * ex + ey * ey < 0.00001f)
                ex = 1.0f, ey = 0.0f;
            const float h = HalfEdge(s, p.size, Q.z);
            const float e = std::sqrt(ex * ex + ey * ey);
            const float px = -ey * h / e, py = ex * h / e;
            q.c[0] = Vector3f(P.x + px, P.y + py, P.z);
            q.c[1] = Vector3f(Q.x + px, Q.y + py, Q.z);
            q.c[2] = Vector3f(Q.x - px, Q.y - py, Q.z);
            q.c[3] = Vector3f(P.x - px, P.y - py, P.z);
        }
        else if (mode == kLegacyStretched)
        {
            float k;
            const Vector3f d = StretchDirection(s, p, k);
            const Vector3f T = V.MultiplyPoint3(p.position - d * k);
            float nx = P.z * T.y - P.y * T.z, ny = P.x * T.z - P.z * T.x;
            const float n = std::sqrt(nx * nx + ny * ny);
            if (n != 0.0f)
                nx /= n, ny /= n;
            const float h = HalfEdge(s, p.size, T.z);
            q.c[0] = Vector3f(P.x + h * nx, P.y + h * ny, P.z);
            q.c[1] = Vector3f(T.x + h * nx, T.y + h * ny, T.z);
            q.c[2] = Vector3f(T.x - h * nx, T.y - h * ny, T.z);
            q.c[3] = Vector3f(P.x - h * nx, P.y - h * ny, P.z);
        }
        float uv[4][2];
        SheetCoordinates(s, p, frameSpan, uv);
        for (int c = 0; c < 4; ++c)
        {
            LegacyParticleVertex& v = out[i * 4 + size_t(c)];
            v.position = q.c[c];
            v.normal = Vector3f(0, 0, 1);
            v.color = p.color;
            v.uv[0] = uv[c][0];
            v.uv[1] = uv[c][1];
        }
    }
}

void SortLegacyParticlesByDepth(ParticleArray& particles, const Matrix4x4f& view)
{
    // Kept between draws; shared by every renderer, like the draw itself on the main thread.
    static std::vector<float> s_Depths;
    static std::vector<uint32_t> s_Order;
    static std::vector<Particle> s_Sorted;
    const size_t n = particles.size();
    if (n < 2)
        return;
    s_Depths.resize(n);
    s_Order.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f& x = particles[i].position;
        s_Depths[i] = view.Get(2, 0) * x.x + view.Get(2, 1) * x.y + view.Get(2, 2) * x.z;
        s_Order[i] = static_cast<uint32_t>(i);
    }
    std::stable_sort(s_Order.begin(), s_Order.end(), [](uint32_t a, uint32_t b) {
        const float da = s_Depths[a], db = s_Depths[b];
        if (std::isnan(da))
            return false;
        return std::isnan(db) || da < db;
    });
    bool moved = false;
    for (size_t i = 0; i < n && !moved; ++i)
        moved = s_Order[i] != i;
    if (!moved)
        return;
    s_Sorted.resize(n);
    for (size_t i = 0; i < n; ++i)
        s_Sorted[i] = particles[s_Order[i]];
    std::copy(s_Sorted.begin(), s_Sorted.end(), particles.data());
}

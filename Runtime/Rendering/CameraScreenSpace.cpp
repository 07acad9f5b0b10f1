// Conversions between world space, screen pixels (from the window's bottom left) and the camera's viewport.
#include <cmath>
#include <cstring>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ScreenRects.h"

namespace
{
struct Vector4
{
    float x, y, z, w;
};

Vector4 Multiply(const Matrix4x4f& m, float x, float y, float z, float w)
{
    return Vector4{m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 2) * z + m.Get(0, 3) * w,
                   m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 2) * z + m.Get(1, 3) * w,
                   m.Get(2, 0) * x + m.Get(2, 1) * y + m.Get(2, 2) * z + m.Get(2, 3) * w,
                   m.Get(3, 0) * x + m.Get(3, 1) * y + m.Get(3, 2) * z + m.Get(3, 3) * w};
}

// The camera's position and forward axis, the world-to-clip matrix and the rounded window-relative rect.
struct ScreenTerms
{
    Vector3f position;
    Vector3f forward;
    Matrix4x4f worldToClip;
    RectInt rect;
};

// A matrix's inverse, kept for the last matrix asked of each slot: a frame's casts through one camera (every
// button or widget testing the same touch) share the inverses instead of inverting both matrices each time.
struct KeptInverse
{
    Matrix4x4f from, inverse;
    bool valid = false, invertible = false;
};

bool InverseOf(const Matrix4x4f& matrix, Matrix4x4f& inverse, KeptInverse& kept)
{
    if (!kept.valid || std::memcmp(&kept.from, &matrix, sizeof(Matrix4x4f)) != 0)
    {
        kept.from = matrix;
        kept.invertible = InvertMatrixGeneral(matrix, kept.inverse);
        kept.valid = true;
    }
    inverse = kept.inverse;
    return kept.invertible;
}

thread_local KeptInverse t_CameraToWorld, t_ClipToWorld;

ScreenTerms TermsOf(Camera& camera)
{
    ScreenTerms terms;
    Matrix4x4f cameraToWorld;
    if (!InverseOf(camera.GetWorldToCameraMatrix(), cameraToWorld, t_CameraToWorld))
        cameraToWorld.SetIdentity();
    terms.position = Vector3f(cameraToWorld.Get(0, 3), cameraToWorld.Get(1, 3), cameraToWorld.Get(2, 3));
    terms.forward = Vector3f(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    terms.worldToClip = camera.GetWorldToClipMatrix();
    const Rectf r = camera.GetCameraRect(true);
    const float pixels[4] = {r.x, r.y, r.width, r.height};
    terms.rect = RectfToRectInt(pixels);
    return terms;
}

Vector3f ProjectPoint(const ScreenTerms& terms, const Vector3f& p, bool& projected)
{
    const Vector4 clip = Multiply(terms.worldToClip, p.x, p.y, p.z, 1.0f);
    if (std::fabs(clip.w) <= 1e-7f)
    {
        projected = false;
        return Vector3f(0, 0, 0);
    }
    projected = true;
    const RectInt& r = terms.rect;
    return Vector3f(static_cast<float>(r.x) + (clip.x / clip.w + 1.0f) * static_cast<float>(r.width) * 0.5f,
                    static_cast<float>(r.y) + (clip.y / clip.w + 1.0f) * static_cast<float>(r.height) * 0.5f,
                    Dot(p - terms.position, terms.forward));
}

bool UnprojectPoint(const ScreenTerms& terms, const Vector3f& s, Vector3f& out)
{
    out = Vector3f(0, 0, 0);
    const RectInt& r = terms.rect;
    Matrix4x4f clipToWorld;
    if (!InverseOf(terms.worldToClip, clipToWorld, t_ClipToWorld))
        return false;
    const float ndcX = (s.x - static_cast<float>(r.x)) * 2.0f / static_cast<float>(r.width) - 1.0f;
    const float ndcY = (s.y - static_cast<float>(r.y)) * 2.0f / static_cast<float>(r.height) - 1.0f;
    const Vector4 q = Multiply(clipToWorld, ndcX, ndcY, 0.95f, 1.0f);
    if (!(std::fabs(q.w) > 1e-7f))
        return false;
    const Vector3f point(q.x / q.w, q.y / q.w, q.z / q.w);
    const Vector3f d = point - terms.position;
    const float a = Dot(d, terms.forward);
    if (!(std::fabs(a) >= 1e-6f))
        return false;
    const bool orthographic = clipToWorld.Get(3, 0) == 0.0f && clipToWorld.Get(3, 1) == 0.0f &&
                              clipToWorld.Get(3, 2) == 0.0f && clipToWorld.Get(3, 3) == 1.0f;
    if (orthographic)
        out = point - terms.forward * (a - s.z);
    else
        out = terms.position + d * (s.z / a);
    return true;
}
} // namespace

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* projected)
{
    bool ok = false;
    const Vector3f result = ProjectPoint(TermsOf(*this), point, ok);
    if (projected != nullptr)
        *projected = ok;
    return result;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point)
{
    const Vector3f s = WorldToScreenPoint(point);
    return ScreenToViewportPoint(s);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& s) const
{
    const Rectf r = GetCameraRect(true);
    return Vector3f((s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& v)
{
    const Rectf r = GetCameraRect(true);
    return ScreenToWorldPoint(Vector3f(r.x + v.x * r.width, r.y + v.y * r.height, v.z));
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& s)
{
    Vector3f out;
    UnprojectPoint(TermsOf(*this), s, out);
    return out;
}

Ray Camera::ScreenPointToRay(float x, float y)
{
    const ScreenTerms terms = TermsOf(*this);
    Vector3f near;
    if (UnprojectPoint(terms, Vector3f(x, y, m_NearClip), near))
    {
        if (m_Orthographic)
            return Ray(near, Normalize(terms.forward));
        Vector3f far;
        if (UnprojectPoint(terms, Vector3f(x, y, m_NearClip + 1000.0f), far))
            return Ray(near, Normalize(far - near));
    }
    return Ray(terms.position, Vector3f(0, 0, 1));
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& v)
{
    Matrix4x4f inverse;
    if (!InvertMatrixGeneral(GetProjectionMatrix(), inverse))
        return Vector3f(0, 0, v.z);
    // The depth term divides by the far distance, not by the near-far range.
    const Vector4 p = Multiply(inverse, 2.0f * v.x - 1.0f, 2.0f * v.y - 1.0f, 2.0f * (v.z - m_NearClip) / m_FarClip - 1.0f,
                               1.0f);
    if (!(std::fabs(p.w) > 1e-7f))
        return Vector3f(0, 0, v.z);
    return Vector3f(p.x / p.w, p.y / p.w, v.z);
}

float Camera::CalculateFarPlaneWorldSpaceLength()
{
    const Rectf r = GetCameraRect(true);
    const Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    const Vector3f d = b - a;
    return std::sqrt(Dot(d, d));
}

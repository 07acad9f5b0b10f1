// The camera's lazily built matrices and the projections for other clip planes.
#include <cmath>

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
void StandardProjection(Matrix4x4f& out, bool orthographic, float size, float fieldOfView, float aspect, float nearPlane,
                        float farPlane)
{
    if (orthographic)
        out.SetOrtho(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    else
        out.SetPerspective(fieldOfView, aspect, nearPlane, farPlane);
}

float Length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }
} // namespace

Vector3f Camera::GetPosition() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        Orvel::GameObject* gameObject = GetGameObjectPtr();
        Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        if (transform != nullptr)
            m_WorldToCamera = flip * transform->GetWorldToLocalUnscaled();
        else
            m_WorldToCamera = flip;
        m_DirtyWorldToCamera = false;
    }
    return m_WorldToCamera;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if (m_DirtyProjection && m_ImplicitProjection)
    {
        StandardProjection(m_Projection, m_Orthographic, m_OrthographicSize, m_FieldOfView, m_Aspect, m_NearClip,
                           m_FarClip);
        m_DirtyProjection = false;
    }
    return m_Projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if (m_DirtyWorldToClip || m_DirtyProjection || m_DirtyWorldToCamera)
    {
        const Matrix4x4f& projection = GetProjectionMatrix();
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        MultiplyMatrices4x4f(projection, view, m_WorldToClip);
        m_DirtyWorldToClip = false;
    }
    return m_WorldToClip;
}

Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    Matrix4x4f inverse;
    if (!InvertMatrixGeneral(GetWorldToCameraMatrix(), inverse))
        inverse.SetIdentity();
    return inverse;
}

void Camera::GetProjectionForClipPlanes(Matrix4x4f& out, float nearPlane, float farPlane) const
{
    StandardProjection(out, m_Orthographic, m_OrthographicSize, m_FieldOfView, m_Aspect, nearPlane, farPlane);
}

void Camera::GetProjectionForNearPlane(Matrix4x4f& out, float nearPlane) const
{
    if (m_ImplicitCullingProjection)
    {
        GetProjectionForClipPlanes(out, nearPlane, m_FarClip);
        return;
    }
    // The user's frustum at the camera's near plane, scaled out to the new one.
    const Matrix4x4f& p = m_CustomProjection;
    const float n = m_NearClip;
    const float width = 2.0f * n / p[0];
    const float height = 2.0f * n / p[5];
    const float scale = nearPlane / n;
    const float right = (p[8] + 1.0f) / 2.0f * width * scale;
    const float left = width * ((p[8] + 1.0f) / 2.0f - 1.0f) * scale;
    const float top = (p[9] + 1.0f) / 2.0f * height * scale;
    const float bottom = height * ((p[9] + 1.0f) / 2.0f - 1.0f) * scale;
    const float f = m_FarClip;
    for (int i = 0; i < 16; ++i)
        out[i] = 0.0f;
    out[0] = 2.0f * nearPlane / (right - left);
    out[8] = (right + left) / (right - left);
    out[5] = 2.0f * nearPlane / (top - bottom);
    out[9] = (top + bottom) / (top - bottom);
    out[10] = -(f + nearPlane) / (f - nearPlane);
    out[14] = -2.0f * f * nearPlane / (f - nearPlane);
    out[11] = -1.0f;
}

float Camera::GetProjectionNear()
{
    if (m_ImplicitProjection)
        return m_NearClip;
    const Matrix4x4f& m = GetProjectionMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j && m.Get(i, j) != 0.0f)
                return m_NearClip;
    const float length = Length3(m.Get(3, 0) + m.Get(2, 0), m.Get(3, 1) + m.Get(2, 1), m.Get(3, 2) + m.Get(2, 2));
    return -(m.Get(3, 3) + m.Get(2, 3)) / length;
}

float Camera::GetProjectionFar()
{
    if (m_ImplicitProjection)
        return m_FarClip;
    const Matrix4x4f& m = GetProjectionMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j && m.Get(i, j) != 0.0f)
                return m_FarClip;
    const float length = Length3(m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1), m.Get(3, 2) - m.Get(2, 2));
    return (m.Get(3, 3) - m.Get(2, 3)) / length;
}

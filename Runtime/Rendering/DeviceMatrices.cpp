#include "Runtime/Rendering/DeviceMatrices.h"

#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

void FrustumPlanesFromMatrix(const float m[16], float planes[6][4])
{
    // Row i of a column-major matrix is (m[i], m[4 + i], m[8 + i], m[12 + i]).
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            const float sign = side == 0 ? 1.0f : -1.0f;
            float* plane = planes[axis * 2 + side];
            for (int c = 0; c < 4; ++c)
                plane[c] = m[c * 4 + 3] + sign * m[c * 4 + axis];
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (length > 0.0f)
                for (int c = 0; c < 4; ++c)
                    plane[c] /= length;
        }
}

void LoadPixelMatrix(const float rect[4], GfxDevice& device, bool setView, bool flipY)
{
    Matrix4x4f projection;
    if (flipY)
        projection.SetOrtho(rect[0], rect[0] + rect[2], rect[1] + rect[3], rect[1], -1.0f, 100.0f);
    else
        projection.SetOrtho(rect[0], rect[0] + rect[2], rect[1], rect[1] + rect[3], -1.0f, 100.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    if (setView)
        device.SetViewMatrix(kIdentity);
}

void LoadFullScreenOrthoMatrix(GfxDevice& device, float zNear, float zFar)
{
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(kIdentity);
}

void SetCameraClipPlaneConstants(GfxDevice& device)
{
    Matrix4x4f projection, view;
    projection.CopyFrom(device.GetProjectionMatrix());
    view.CopyFrom(device.GetViewMatrix());
    const Matrix4x4f viewProjection = projection * view;
    float planes[6][4];
    FrustumPlanesFromMatrix(viewProjection.GetPtr(), planes);
    for (int i = 0; i < 6; ++i)
        std::memcpy(device.GetBuiltinValues().vectors[kShaderVecCameraWorldClipPlanes0 + i], planes[i],
                    sizeof(planes[i]));
}

SavedDeviceMatrices::SavedDeviceMatrices(GfxDevice& device) : m_Device(device)
{
    std::memcpy(m_World, device.GetWorldMatrix(), sizeof(m_World));
    std::memcpy(m_View, device.GetViewMatrix(), sizeof(m_View));
    std::memcpy(m_Projection, device.GetProjectionMatrix(), sizeof(m_Projection));
}

SavedDeviceMatrices::~SavedDeviceMatrices()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    SetCameraClipPlaneConstants(m_Device);
}

SavedViewAndProjection::SavedViewAndProjection(GfxDevice& device) : m_Device(device)
{
    std::memcpy(m_View, device.GetViewMatrix(), sizeof(m_View));
    std::memcpy(m_Projection, device.GetProjectionMatrix(), sizeof(m_Projection));
}

SavedViewAndProjection::~SavedViewAndProjection()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    SetCameraClipPlaneConstants(m_Device);
}

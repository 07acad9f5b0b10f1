#pragma once
// Loading and saving the device's matrices for screen-space drawing, and the clip planes shaders read.
class GfxDevice;

// The six planes (normal x, y, z, distance) of a column-major matrix, normalised: left, right, bottom, top,
// near, far.
void FrustumPlanesFromMatrix(const float matrix[16], float planes[6][4]);
// An orthographic projection over the pixel rectangle (x, y, width, height) with near -1 and far 100; with
// setView also an identity view. None of this program's devices needs a half-texel shift.
void LoadPixelMatrix(const float rect[4], GfxDevice& device, bool setView, bool flipY);
// An orthographic projection of the unit square and an identity view.
void LoadFullScreenOrthoMatrix(GfxDevice& device, float zNear = -1.0f, float zFar = 100.0f);
// "orvel_CameraWorldClipPlanes0" .. 5 from the device's projection times its view.
void SetCameraClipPlaneConstants(GfxDevice& device);

// Saves the world, view and projection matrices; restores projection, view, then world (setting the view
// resets the world matrix), then the clip planes.
class SavedDeviceMatrices
{
public:
    explicit SavedDeviceMatrices(GfxDevice& device);
    ~SavedDeviceMatrices();
    SavedDeviceMatrices(const SavedDeviceMatrices&) = delete;
    SavedDeviceMatrices& operator=(const SavedDeviceMatrices&) = delete;

private:
    GfxDevice& m_Device;
    float m_World[16], m_View[16], m_Projection[16];
};

// The same for view and projection only.
class SavedViewAndProjection
{
public:
    explicit SavedViewAndProjection(GfxDevice& device);
    ~SavedViewAndProjection();
    SavedViewAndProjection(const SavedViewAndProjection&) = delete;
    SavedViewAndProjection& operator=(const SavedViewAndProjection&) = delete;

private:
    GfxDevice& m_Device;
    float m_View[16], m_Projection[16];
};

#include "Runtime/Rendering/RenderManagerConnection.h"

#include <iterator>

#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
void RenderTextureCamerasStep() { GetRenderManager().RenderTextureCameras(); }
void RenderCamerasStep() { GetRenderManager().RenderCameras(); }

bool WindowRect(float rect[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return false;
    const Rectf& window = manager->GetWindowRect();
    rect[0] = window.x;
    rect[1] = window.y;
    rect[2] = window.width;
    rect[3] = window.height;
    return true;
}

void SetWindow(const float rect[4]) { GetRenderManager().SetWindowRect(Rectf(rect[0], rect[1], rect[2], rect[3])); }

void ScreenSizeChanged(int32_t width, int32_t height)
{
    GetRenderManager().SetWindowRect(Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

int32_t CameraCount() { return static_cast<int32_t>(GetRenderManager().GetOnScreenCameras().size()); }

int32_t CameraInstanceID(int32_t index)
{
    const RenderManager::CameraList& list = GetRenderManager().GetOnScreenCameras();
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return 0;
    return *std::next(list.begin(), index);
}

Camera* CameraOf(int32_t id) { return PPtr<Camera>(id).Get(); }

void CopyRect(const Rectf& from, float to[4])
{
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.width;
    to[3] = from.height;
}

bool NormalizedViewport(int32_t id, float rect[4])
{
    Camera* camera = CameraOf(id);
    if (camera == nullptr)
        return false;
    CopyRect(camera->GetNormalizedViewportRect(), rect);
    return true;
}

void SetNormalizedViewport(int32_t id, const float rect[4])
{
    if (Camera* camera = CameraOf(id))
        camera->SetNormalizedViewportRect(Rectf(rect[0], rect[1], rect[2], rect[3]));
}

void ResetProjection(int32_t id)
{
    if (Camera* camera = CameraOf(id))
        camera->ResetProjectionMatrix();
}

bool PixelRect(int32_t id, float rect[4])
{
    Camera* camera = CameraOf(id);
    if (camera == nullptr)
        return false;
    CopyRect(camera->GetPixelRect(), rect);
    return true;
}

bool CurrentCameraPixelRect(float rect[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    return camera != nullptr && PixelRect(camera->GetInstanceID(), rect);
}

bool CurrentCamera(CurrentCameraState& state)
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    CopyRect(camera->GetPixelRect(), state.pixelRect);
    const Matrix4x4f& projection = camera->GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        state.projection[i] = projection[i];
    state.hdr = camera->GetHDR() ? 1 : 0;
    return true;
}

bool CurrentViewport(int viewport[4])
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return false;
    const RectInt& rect = manager->GetCurrentViewport();
    viewport[0] = rect.x;
    viewport[1] = rect.y;
    viewport[2] = rect.width;
    viewport[3] = rect.height;
    return true;
}

bool Projection(int32_t id, float matrix[16])
{
    Camera* camera = CameraOf(id);
    if (camera == nullptr)
        return false;
    const Matrix4x4f& projection = camera->GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        matrix[i] = projection[i];
    return true;
}

void SetProjection(int32_t id, const float matrix[16])
{
    Camera* camera = CameraOf(id);
    if (camera == nullptr)
        return;
    Matrix4x4f projection;
    for (int i = 0; i < 16; ++i)
        projection[i] = matrix[i];
    camera->SetProjectionMatrix(projection);
}

bool IsOrthographic(int32_t id)
{
    Camera* camera = CameraOf(id);
    return camera != nullptr && camera->GetOrthographic();
}
} // namespace

void RenderOnScreenCameraPass() { RenderCamerasStep(); }

void RenderAllCameraPasses()
{
    RenderTextureCamerasStep();
    RenderCamerasStep();
}

void ConnectRenderManager()
{
    CreateRenderManager();
    RenderManagerSlots& seam = GetRenderManagerSlots();
    seam.getWindowRect = &WindowRect;
    seam.setWindowRect = &SetWindow;
    seam.getCameraCount = &CameraCount;
    seam.getCameraInstanceID = &CameraInstanceID;
    seam.getNormalizedViewportRect = &NormalizedViewport;
    seam.setNormalizedViewportRect = &SetNormalizedViewport;
    seam.resetProjectionMatrix = &ResetProjection;
    seam.getPixelRect = &PixelRect;
    seam.getCurrentCameraPixelRect = &CurrentCameraPixelRect;
    seam.getCurrentCameraState = &CurrentCamera;
    seam.getCurrentViewport = &CurrentViewport;
    seam.getProjectionMatrix = &Projection;
    seam.setProjectionMatrix = &SetProjection;
    seam.isOrthographic = &IsOrthographic;
    seam.renderAllCameras = &RenderAllCameraPasses;

    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    loop.renderTextureCameras = &RenderTextureCamerasStep;
    // A host that drives the frame's camera step itself (the player) calls RenderOnScreenCameraPass from it.
    if (loop.renderCameras == nullptr)
        loop.renderCameras = &RenderCamerasStep;
    loop.updateRenderers = &UpdateAllRenderers;
    GetEngineStartupSlots().updateRenderers = &UpdateAllRenderers;
    SetScreenSizeChangedCallback(&ScreenSizeChanged);
}

void DisconnectRenderManager()
{
    RenderManagerSlots& seam = GetRenderManagerSlots();
    if (seam.getWindowRect == &WindowRect)
    {
        // The GUI's entries belong to the GUI modules.
        void (*const repaintGUI)() = seam.repaintGUI;
        void (*const renderOverlayCanvases)() = seam.renderOverlayCanvases;
        seam = RenderManagerSlots{};
        seam.repaintGUI = repaintGUI;
        seam.renderOverlayCanvases = renderOverlayCanvases;
    }
    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    if (loop.renderTextureCameras == &RenderTextureCamerasStep)
        loop.renderTextureCameras = nullptr;
    if (loop.renderCameras == &RenderCamerasStep)
        loop.renderCameras = nullptr;
    if (loop.updateRenderers == &UpdateAllRenderers)
        loop.updateRenderers = nullptr;
    if (GetEngineStartupSlots().updateRenderers == &UpdateAllRenderers)
        GetEngineStartupSlots().updateRenderers = nullptr;
    SetScreenSizeChangedCallback(nullptr);
    DestroyRenderManager();
}

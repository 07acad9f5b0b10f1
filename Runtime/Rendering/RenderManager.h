#pragma once
// The one owner of the camera lists and the driver of the frame's camera passes: cameras drawing into
// render textures first, then those drawing on screen, each in ascending depth. Lists hold instance IDs and
// resolve them at every use, so a camera destroyed meanwhile is skipped. While a pass runs, list edits wait
// in the pending lists and are applied when it ends.
#include <cstdint>
#include <list>
#include <map>

#include "Runtime/Math/Rect.h"
#include "Runtime/Rendering/ScreenRects.h"

class Camera;
class Renderable;
struct CullingOutput;

// The per-camera work of a pass beyond the manager's own: culling (the camera's cull by default) and the render
// sequence (by default the camera's own). An unset step does nothing.
struct CameraPassSteps
{
    void (*cull)(Camera& camera, CullingOutput& output);
    // flags: bit 1 (2) sets up the viewport.
    void (*render)(Camera& camera, CullingOutput& output, int flags);
};
CameraPassSteps& GetCameraPassSteps();
void CullCamera(Camera& camera, CullingOutput& output);
// The default render step: the camera's render sequence.
void RenderCamera(Camera& camera, CullingOutput& output, int flags);

class RenderManager
{
public:
    typedef std::list<int32_t> CameraList;
    typedef std::multimap<int, Renderable*> Renderables;

    RenderManager();

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    // The same by instance ID, for a camera whose object is going away (its ID is already cleared).
    void RemoveCameraID(int32_t cameraID);
    void RenderTextureCameras();
    void RenderCameras();

    Camera* GetCurrentCamera() const;
    int32_t GetCurrentCameraID() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera);

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // Stores the rectangle and re-aspects the on-screen cameras whose aspect follows their pixel rectangle.
    void SetWindowRect(const Rectf& rect);
    const RectInt& GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const RectInt& viewport) { m_CurrentViewport = viewport; }

    // After every entry of the same queue.
    void AddRenderable(Renderable* renderable, int queue);
    // Every entry of the renderable.
    void RemoveRenderable(Renderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    // Runs "OnRenderObject" of the linked scripts; they may link or unlink themselves meanwhile.
    void InvokeOnRenderObject();

    const CameraList& GetOnScreenCameras() const { return m_OnScreen; }
    const CameraList& GetOffScreenCameras() const { return m_OffScreen; }
    bool IsRendering() const { return m_Rendering; }

private:
    void ApplyDeferredCameraChanges();
    // One camera of a pass: current camera, a fresh culling output, cull and render while enabled, then the
    // culling scene's deferred removals.
    void RenderOneCamera(int32_t cameraID);

    int32_t m_CurrentCamera;
    CameraList m_OnScreen;
    CameraList m_OffScreen;
    CameraList m_PendingAdditions;
    CameraList m_PendingRemovals;
    bool m_Rendering;
    Rectf m_WindowRect;
    RectInt m_CurrentViewport;
    Renderables m_Renderables;
};

// Created and destroyed by the graphics settings' class hooks; null outside them.
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
void CreateRenderManager();
void DestroyRenderManager();

// The player-loop step before the camera passes: the particle jobs finish, then pending renderers update.
void UpdateAllRenderers();

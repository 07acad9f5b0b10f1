#include "Runtime/Rendering/RenderManager.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CameraPassScope.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RenderObjectList.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
RenderManager* s_RenderManager = nullptr;

Camera* ResolveCamera(int32_t id) { return PPtr<Camera>(id).Get(); }

void Erase(RenderManager::CameraList& list, int32_t id) { list.remove(id); }

// NaN on either side is never greater.
bool DepthGreater(float a, float b) { return a > b; }
} // namespace

CameraPassSteps& GetCameraPassSteps()
{
    static CameraPassSteps steps = {&CullCamera, &RenderCamera};
    return steps;
}

void CullCamera(Camera& camera, CullingOutput& output) { Camera::Cull(&camera, output); }

void RenderCamera(Camera& camera, CullingOutput& output, int flags)
{
    Camera::Render(&camera, output, static_cast<uint32_t>(flags));
}

RenderManager::RenderManager()
    : m_CurrentCamera(0), m_Rendering(false), m_WindowRect(0, 0, 128, 128), m_CurrentViewport{0, 0, 128, 128}
{
}

Camera* RenderManager::GetCurrentCamera() const { return ResolveCamera(m_CurrentCamera); }

void RenderManager::SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0; }

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    const int32_t id = camera->GetInstanceID();
    if (m_Rendering)
    {
        Erase(m_PendingRemovals, id);
        if (std::find(m_PendingAdditions.begin(), m_PendingAdditions.end(), id) == m_PendingAdditions.end())
            m_PendingAdditions.push_back(id);
        return;
    }
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    Erase(m_OnScreen, id);
    Erase(m_OffScreen, id);
    CameraList& list = camera->GetTargetTexture() != nullptr ? m_OffScreen : m_OnScreen;
    const float depth = camera->GetDepth();
    CameraList::iterator at = list.begin();
    for (; at != list.end(); ++at)
    {
        Camera* other = ResolveCamera(*at);
        if (other != nullptr && DepthGreater(other->GetDepth(), depth))
            break;
    }
    list.insert(at, id);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    if (camera != nullptr)
        RemoveCameraID(camera->GetInstanceID());
}

void RenderManager::RemoveCameraID(int32_t id)
{
    if (id == 0)
        return;
    Erase(m_PendingAdditions, id);
    Erase(m_PendingRemovals, id);
    if (m_Rendering)
        m_PendingRemovals.push_back(id);
    else
    {
        Erase(m_OnScreen, id);
        Erase(m_OffScreen, id);
    }
    if (m_CurrentCamera == id)
        m_CurrentCamera = m_OnScreen.empty() ? 0 : m_OnScreen.front();
}

void RenderManager::ApplyDeferredCameraChanges()
{
    // Taken out first: the calls below would otherwise edit the lists being walked.
    CameraList removals;
    removals.swap(m_PendingRemovals);
    CameraList additions;
    additions.swap(m_PendingAdditions);
    for (int32_t id : removals)
        RemoveCameraID(id);
    for (int32_t id : additions)
        if (Camera* camera = ResolveCamera(id))
            AddCamera(camera);
}

void RenderManager::RenderOneCamera(int32_t cameraID)
{
    Camera* camera = ResolveCamera(cameraID);
    m_CurrentCamera = camera != nullptr ? cameraID : 0;
    {
        CullingOutput output;
        CreateCullingOutput(output);
        // Destruction asked for by the callbacks waits until the output no longer holds pointers.
        CameraPassScope scope(cameraID);
        if (camera != nullptr && camera->GetEnabled())
        {
            const CameraPassSteps& steps = GetCameraPassSteps();
            if (steps.cull != nullptr)
                steps.cull(*camera, output);
            // The culling callbacks may have disabled the camera.
            if (camera->GetEnabled() && steps.render != nullptr)
                steps.render(*camera, output, 2);
        }
        DestroyCullingOutput(output);
    }
    if (CullingScene* scene = GetScenePtr())
        scene->ApplyPendingRemovals();
}

void RenderManager::RenderTextureCameras()
{
    m_Rendering = true;
    const RectInt savedViewport = m_CurrentViewport;
    // The list is not edited while rendering: additions and removals wait.
    for (int32_t id : m_OffScreen)
        RenderOneCamera(id);
    m_CurrentViewport = savedViewport;
    m_Rendering = false;
    ApplyDeferredCameraChanges();
}

void RenderManager::RenderCameras()
{
    m_Rendering = true;
    for (int32_t id : m_OnScreen)
    {
        if (CullingScene* scene = GetScenePtr())
            scene->RebuildOcclusionIfNeeded();
        RenderOneCamera(id);
    }
    m_Rendering = false;
    ApplyDeferredCameraChanges();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (int32_t id : m_OnScreen)
        if (Camera* camera = ResolveCamera(id); camera != nullptr && camera->IsImplicitAspect())
            camera->UpdateImplicitAspect();
}

void RenderManager::AddRenderable(Renderable* renderable, int queue)
{
    // A multimap inserts after the entries of an equal key.
    m_Renderables.insert(std::make_pair(queue, renderable));
}

void RenderManager::RemoveRenderable(Renderable* renderable)
{
    for (Renderables::iterator it = m_Renderables.begin(); it != m_Renderables.end();)
    {
        if (it->second == renderable)
            it = m_Renderables.erase(it);
        else
            ++it;
    }
}

void RenderManager::InvokeOnRenderObject()
{
    RenderObjectList& list = GetRenderObjectList();
    if (list.Empty())
        return;
    // The scripts wait on a detached list and go back one by one as they are reached, so that a callback may
    // link or unlink any script, itself included.
    RenderObjectList pending;
    list.MoveAllTo(pending);
    while (RenderObjectNode* node = pending.First())
    {
        list.PushBack(*node);
        if (node->invoke != nullptr)
            node->invoke(*node);
    }
}

void UpdateAllRenderers()
{
    // The particle jobs of the frame write renderer bounds: they finish first.
    CallSlot(GetEngineStartupSlots().completeParticleJobs);
    Renderer::UpdatePendingRenderers();
}

RenderManager& GetRenderManager()
{
    if (s_RenderManager == nullptr)
        CreateRenderManager();
    return *s_RenderManager;
}

RenderManager* GetRenderManagerPtr() { return s_RenderManager; }

void CreateRenderManager()
{
    if (s_RenderManager == nullptr)
        s_RenderManager = ORVEL_NEW(RenderManager, kMemRenderer)();
}

void DestroyRenderManager()
{
    ORVEL_DELETE(s_RenderManager, kMemRenderer);
    s_RenderManager = nullptr;
}

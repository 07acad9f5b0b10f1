// The native bodies behind the script-side Camera: projection parameters, viewport rectangles, clear
// settings, masks, the projection matrix, the screen-space conversions, the main camera and the list of
// all cameras. Each instance body converts its camera first: a null or destroyed one raises before
// anything is read or written through the caller's pointers.
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Textures/RenderTexture.h"

// The script-side value types, named only for the call-site check of the bodies returning them.
namespace OrvelEngine
{
struct Vector3;
struct Ray;
} // namespace OrvelEngine

namespace
{
Camera* CameraOf(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Camera>(self);
}

float Camera_Get_FieldOfView(ScriptingObjectPtr self) { return CameraOf(self)->GetFieldOfView(); }
void Camera_Set_FieldOfView(ScriptingObjectPtr self, float value) { CameraOf(self)->SetFieldOfView(value); }
float Camera_Get_NearClipPlane(ScriptingObjectPtr self) { return CameraOf(self)->GetNear(); }
void Camera_Set_NearClipPlane(ScriptingObjectPtr self, float value) { CameraOf(self)->SetNear(value); }
float Camera_Get_FarClipPlane(ScriptingObjectPtr self) { return CameraOf(self)->GetFar(); }
void Camera_Set_FarClipPlane(ScriptingObjectPtr self, float value) { CameraOf(self)->SetFar(value); }
float Camera_Get_OrthographicSize(ScriptingObjectPtr self) { return CameraOf(self)->GetOrthographicSize(); }
void Camera_Set_OrthographicSize(ScriptingObjectPtr self, float value) { CameraOf(self)->SetOrthographicSize(value); }
bool Camera_Get_Orthographic(ScriptingObjectPtr self) { return CameraOf(self)->GetOrthographic(); }
void Camera_Set_Orthographic(ScriptingObjectPtr self, bool value) { CameraOf(self)->SetOrthographic(value); }

int32_t Camera_Get_TransparencySortMode(ScriptingObjectPtr self) { return CameraOf(self)->GetTransparencySortMode(); }
void Camera_Set_TransparencySortMode(ScriptingObjectPtr self, int32_t value)
{
    CameraOf(self)->SetTransparencySortMode(value);
}

float Camera_Get_Depth(ScriptingObjectPtr self) { return CameraOf(self)->GetDepth(); }
// The camera re-joins the lists in its new place only while it is in them (enabled and active).
void Camera_Set_Depth(ScriptingObjectPtr self, float value) { CameraOf(self)->SetDepth(value); }
float Camera_Get_Aspect(ScriptingObjectPtr self) { return CameraOf(self)->GetAspect(); }

int32_t Camera_Get_CullingMask(ScriptingObjectPtr self) { return static_cast<int32_t>(CameraOf(self)->GetCullingMask()); }
void Camera_Set_CullingMask(ScriptingObjectPtr self, int32_t value)
{
    CameraOf(self)->SetCullingMask(static_cast<uint32_t>(value));
}
int32_t Camera_Get_EventMask(ScriptingObjectPtr self) { return static_cast<int32_t>(CameraOf(self)->GetEventMask()); }
void Camera_Set_EventMask(ScriptingObjectPtr self, int32_t value) { CameraOf(self)->SetEventMask(static_cast<uint32_t>(value)); }

void Camera_Set_BackgroundColor(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    CameraOf(self)->SetBackgroundColor(*value);
}

void Camera_Get_Rect(ScriptingObjectPtr self, Rectf* out) { *out = CameraOf(self)->GetNormalizedViewportRect(); }
void Camera_Set_Rect(ScriptingObjectPtr self, const Rectf* value) { CameraOf(self)->SetNormalizedViewportRect(*value); }
// With zero origin: the camera's part of its target, not of the window.
void Camera_Get_PixelRect(ScriptingObjectPtr self, Rectf* out) { *out = CameraOf(self)->GetPixelRect(); }
float Camera_Get_PixelWidth(ScriptingObjectPtr self) { return CameraOf(self)->GetPixelRect().width; }
float Camera_Get_PixelHeight(ScriptingObjectPtr self) { return CameraOf(self)->GetPixelRect().height; }

ScriptingObjectPtr Camera_Get_TargetTexture(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(CameraOf(self)->GetTargetTexture());
}

void Camera_Get_ProjectionMatrix(ScriptingObjectPtr self, Matrix4x4f* out) { *out = CameraOf(self)->GetProjectionMatrix(); }
void Camera_Set_ProjectionMatrix(ScriptingObjectPtr self, const Matrix4x4f* value)
{
    CameraOf(self)->SetProjectionMatrix(*value);
}
void Camera_ResetProjectionMatrix(ScriptingObjectPtr self) { CameraOf(self)->ResetProjectionMatrix(); }

int32_t Camera_Get_ClearFlags(ScriptingObjectPtr self) { return static_cast<int32_t>(CameraOf(self)->GetClearFlags()); }
void Camera_Set_ClearFlags(ScriptingObjectPtr self, int32_t value) { CameraOf(self)->SetClearFlags(static_cast<uint32_t>(value)); }

Vector3f Camera_WorldToScreenPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->WorldToScreenPoint(*position);
}
Vector3f Camera_WorldToViewportPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->WorldToViewportPoint(*position);
}
Vector3f Camera_ViewportToWorldPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->ViewportToWorldPoint(*position);
}
Vector3f Camera_ScreenToWorldPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->ScreenToWorldPoint(*position);
}
Vector3f Camera_ScreenToViewportPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->ScreenToViewportPoint(*position);
}
Ray Camera_ScreenPointToRay(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = CameraOf(self);
    return camera->ScreenPointToRay(position->x, position->y);
}

ScriptingObjectPtr Camera_Get_Main()
{
    return ScriptingWrapperFor(Orvel::FindMainCamera());
}

int32_t Camera_Get_AllCamerasCount()
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return 0;
    return static_cast<int32_t>(manager->GetOnScreenCameras().size() + manager->GetOffScreenCameras().size());
}

// On-screen cameras first, then off-screen ones, each in list order; the rest of the array is cleared.
// The array is checked before any element is written.
int32_t Camera_GetAllCameras(ScriptingArrayPtr cameras)
{
    ScriptingNullCheck(cameras);
    const int32_t count = Camera_Get_AllCamerasCount();
    const int32_t length = static_cast<int32_t>(ScriptingArrayLength(cameras));
    if (length < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    int32_t stored = 0;
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        for (const RenderManager::CameraList* list : {&manager->GetOnScreenCameras(), &manager->GetOffScreenCameras()})
        {
            for (int32_t cameraID : *list)
            {
                Object* object = PPtrBase::Resolve(cameraID);
                if (object == nullptr || !object->IsDerivedFromClassID(Camera::kClassID))
                    continue;  // destroyed meanwhile: the list drops it at its next use
                ScriptingObjectPtr wrapper = ScriptingWrapperFor(object);
                if (wrapper != nullptr && stored < length)
                    ScriptingArraySetElementRef(cameras, stored++, wrapper);
            }
        }
    }
    for (int32_t i = stored; i < length; ++i)
        ScriptingArraySetElementRef(cameras, i, nullptr);
    return stored;
}

void RegisterCameraBindings()
{
    using OrvelEngine::Ray;
    using OrvelEngine::Vector3;
    RegisterInternalCall("OrvelEngine.Camera::get_fieldOfView", &Camera_Get_FieldOfView);
    RegisterInternalCall("OrvelEngine.Camera::set_fieldOfView", &Camera_Set_FieldOfView);
    RegisterInternalCall("OrvelEngine.Camera::get_nearClipPlane", &Camera_Get_NearClipPlane);
    RegisterInternalCall("OrvelEngine.Camera::set_nearClipPlane", &Camera_Set_NearClipPlane);
    RegisterInternalCall("OrvelEngine.Camera::get_farClipPlane", &Camera_Get_FarClipPlane);
    RegisterInternalCall("OrvelEngine.Camera::set_farClipPlane", &Camera_Set_FarClipPlane);
    RegisterInternalCall("OrvelEngine.Camera::get_orthographicSize", &Camera_Get_OrthographicSize);
    RegisterInternalCall("OrvelEngine.Camera::set_orthographicSize", &Camera_Set_OrthographicSize);
    RegisterInternalCall("OrvelEngine.Camera::get_orthographic", &Camera_Get_Orthographic);
    RegisterInternalCall("OrvelEngine.Camera::set_orthographic", &Camera_Set_Orthographic);
    RegisterInternalCall("OrvelEngine.Camera::get_transparencySortMode", &Camera_Get_TransparencySortMode);
    RegisterInternalCall("OrvelEngine.Camera::set_transparencySortMode", &Camera_Set_TransparencySortMode);
    RegisterInternalCall("OrvelEngine.Camera::get_depth", &Camera_Get_Depth);
    RegisterInternalCall("OrvelEngine.Camera::set_depth", &Camera_Set_Depth);
    RegisterInternalCall("OrvelEngine.Camera::get_aspect", &Camera_Get_Aspect);
    RegisterInternalCall("OrvelEngine.Camera::get_cullingMask", &Camera_Get_CullingMask);
    RegisterInternalCall("OrvelEngine.Camera::set_cullingMask", &Camera_Set_CullingMask);
    RegisterInternalCall("OrvelEngine.Camera::get_eventMask", &Camera_Get_EventMask);
    RegisterInternalCall("OrvelEngine.Camera::set_eventMask", &Camera_Set_EventMask);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_set_backgroundColor", &Camera_Set_BackgroundColor);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_get_rect", &Camera_Get_Rect);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_set_rect", &Camera_Set_Rect);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_get_pixelRect", &Camera_Get_PixelRect);
    RegisterInternalCall("OrvelEngine.Camera::get_pixelWidth", &Camera_Get_PixelWidth);
    RegisterInternalCall("OrvelEngine.Camera::get_pixelHeight", &Camera_Get_PixelHeight);
    RegisterInternalCall("OrvelEngine.Camera::get_targetTexture", &Camera_Get_TargetTexture);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_get_projectionMatrix", &Camera_Get_ProjectionMatrix);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_set_projectionMatrix", &Camera_Set_ProjectionMatrix);
    RegisterInternalCall("OrvelEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix", &Camera_ResetProjectionMatrix);
    RegisterInternalCall("OrvelEngine.Camera::get_clearFlags", &Camera_Get_ClearFlags);
    RegisterInternalCall("OrvelEngine.Camera::set_clearFlags", &Camera_Set_ClearFlags);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",
                                           &Camera_WorldToScreenPoint);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",
                                           &Camera_WorldToViewportPoint);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint",
                                           &Camera_ViewportToWorldPoint);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",
                                           &Camera_ScreenToWorldPoint);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",
                                           &Camera_ScreenToViewportPoint);
    RegisterInternalCallReturning<Ray>("OrvelEngine.Camera::INTERNAL_CALL_ScreenPointToRay", &Camera_ScreenPointToRay);
    RegisterInternalCall("OrvelEngine.Camera::get_main", &Camera_Get_Main);
    RegisterInternalCall("OrvelEngine.Camera::get_allCamerasCount", &Camera_Get_AllCamerasCount);
    RegisterInternalCall("OrvelEngine.Camera::GetAllCameras", &Camera_GetAllCameras);
}

const bool s_CameraBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterCameraBindings);
    return true;
}();
} // namespace

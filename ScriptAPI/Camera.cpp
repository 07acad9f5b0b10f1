#include "ScriptAPI/Camera.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(TransparencySortMode, "OrvelEngine.dll", "OrvelEngine", "TransparencySortMode");
ORVEL_DEFINE_ENUM(CameraClearFlags, "OrvelEngine.dll", "OrvelEngine", "CameraClearFlags");
ORVEL_DEFINE_CLASS(Camera, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Camera")
{
    c.Sealed();
}

float Camera::get_fieldOfView()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_fieldOfView()")(this);
}

void Camera::set_fieldOfView(float value)
{
    ORVEL_ICALL(void (*)(Camera*, float), "OrvelEngine.Camera::set_fieldOfView(System.Single)")(this, value);
}

float Camera::get_nearClipPlane()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_nearClipPlane()")(this);
}

void Camera::set_nearClipPlane(float value)
{
    ORVEL_ICALL(void (*)(Camera*, float), "OrvelEngine.Camera::set_nearClipPlane(System.Single)")(this, value);
}

float Camera::get_farClipPlane()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_farClipPlane()")(this);
}

void Camera::set_farClipPlane(float value)
{
    ORVEL_ICALL(void (*)(Camera*, float), "OrvelEngine.Camera::set_farClipPlane(System.Single)")(this, value);
}

float Camera::get_orthographicSize()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_orthographicSize()")(this);
}

void Camera::set_orthographicSize(float value)
{
    ORVEL_ICALL(void (*)(Camera*, float), "OrvelEngine.Camera::set_orthographicSize(System.Single)")(this, value);
}

bool Camera::get_orthographic()
{
    return ORVEL_ICALL(bool (*)(Camera*), "OrvelEngine.Camera::get_orthographic()")(this);
}

void Camera::set_orthographic(bool value)
{
    ORVEL_ICALL(void (*)(Camera*, bool), "OrvelEngine.Camera::set_orthographic(System.Boolean)")(this, value);
}

// Its own call site, bound separately to the same internal call.
bool Camera::get_orthographicFlag()
{
    return ORVEL_ICALL(bool (*)(Camera*), "OrvelEngine.Camera::get_orthographic()")(this);
}

TransparencySortMode Camera::get_transparencySortMode()
{
    return static_cast<TransparencySortMode>(
        ORVEL_ICALL(int32_t (*)(Camera*), "OrvelEngine.Camera::get_transparencySortMode()")(this));
}

void Camera::set_transparencySortMode(TransparencySortMode value)
{
    ORVEL_ICALL(void (*)(Camera*, int32_t),
                "OrvelEngine.Camera::set_transparencySortMode(OrvelEngine.TransparencySortMode)")(this, static_cast<int32_t>(value));
}

float Camera::get_depth()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_depth()")(this);
}

void Camera::set_depth(float value)
{
    ORVEL_ICALL(void (*)(Camera*, float), "OrvelEngine.Camera::set_depth(System.Single)")(this, value);
}

float Camera::get_aspect()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_aspect()")(this);
}

int32_t Camera::get_cullingMask()
{
    return ORVEL_ICALL(int32_t (*)(Camera*), "OrvelEngine.Camera::get_cullingMask()")(this);
}

void Camera::set_cullingMask(int32_t value)
{
    ORVEL_ICALL(void (*)(Camera*, int32_t), "OrvelEngine.Camera::set_cullingMask(System.Int32)")(this, value);
}

int32_t Camera::get_eventMask()
{
    return ORVEL_ICALL(int32_t (*)(Camera*), "OrvelEngine.Camera::get_eventMask()")(this);
}

void Camera::set_eventMask(int32_t value)
{
    ORVEL_ICALL(void (*)(Camera*, int32_t), "OrvelEngine.Camera::set_eventMask(System.Int32)")(this, value);
}

void Camera::set_backgroundColor(Color value)
{
    ORVEL_ICALL(void (*)(Camera*, Color*), "OrvelEngine.Camera::INTERNAL_set_backgroundColor(OrvelEngine.Color&)")(this,
                                                                                                                   &value);
}

Rect Camera::get_rect()
{
    Rect value{};
    ORVEL_ICALL(void (*)(Camera*, Rect*), "OrvelEngine.Camera::INTERNAL_get_rect(OrvelEngine.Rect&)")(this, &value);
    return value;
}

void Camera::set_rect(Rect value)
{
    ORVEL_ICALL(void (*)(Camera*, Rect*), "OrvelEngine.Camera::INTERNAL_set_rect(OrvelEngine.Rect&)")(this, &value);
}

Rect Camera::get_pixelRect()
{
    Rect value{};
    ORVEL_ICALL(void (*)(Camera*, Rect*), "OrvelEngine.Camera::INTERNAL_get_pixelRect(OrvelEngine.Rect&)")(this, &value);
    return value;
}

float Camera::get_pixelWidth()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_pixelWidth()")(this);
}

float Camera::get_pixelHeight()
{
    return ORVEL_ICALL(float (*)(Camera*), "OrvelEngine.Camera::get_pixelHeight()")(this);
}

Ref<Object> Camera::get_targetTexture()
{
    return ORVEL_ICALL(Object* (*)(Camera*), "OrvelEngine.Camera::get_targetTexture()")(this);
}

Matrix4x4 Camera::get_projectionMatrix()
{
    Matrix4x4 value{};
    ORVEL_ICALL(void (*)(Camera*, Matrix4x4*),
                "OrvelEngine.Camera::INTERNAL_get_projectionMatrix(OrvelEngine.Matrix4x4&)")(this, &value);
    return value;
}

void Camera::set_projectionMatrix(Matrix4x4 value)
{
    ORVEL_ICALL(void (*)(Camera*, Matrix4x4*),
                "OrvelEngine.Camera::INTERNAL_set_projectionMatrix(OrvelEngine.Matrix4x4&)")(this, &value);
}

void Camera::ResetProjectionMatrix()
{
    ORVEL_ICALL(void (*)(Camera*), "OrvelEngine.Camera::INTERNAL_CALL_ResetProjectionMatrix(OrvelEngine.Camera)")(this);
}

CameraClearFlags Camera::get_clearFlags()
{
    return static_cast<CameraClearFlags>(ORVEL_ICALL(int32_t (*)(Camera*), "OrvelEngine.Camera::get_clearFlags()")(this));
}

void Camera::set_clearFlags(CameraClearFlags value)
{
    ORVEL_ICALL(void (*)(Camera*, int32_t), "OrvelEngine.Camera::set_clearFlags(OrvelEngine.CameraClearFlags)")(
        this, static_cast<int32_t>(value));
}

Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_WorldToViewportPoint(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    return ORVEL_ICALL(Vector3 (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    return ORVEL_ICALL(Ray (*)(Camera*, Vector3*),
                       "OrvelEngine.Camera::INTERNAL_CALL_ScreenPointToRay(OrvelEngine.Camera,OrvelEngine.Vector3&)")(
        this, &position);
}

Ref<Camera> Camera::get_main()
{
    return ORVEL_ICALL(Camera* (*)(), "OrvelEngine.Camera::get_main()")();
}

int32_t Camera::get_allCamerasCount()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Camera::get_allCamerasCount()")();
}

int32_t Camera::GetAllCameras(managed::Array<Camera>* cameras)
{
    return ORVEL_ICALL(int32_t (*)(managed::Array<Camera>*), "OrvelEngine.Camera::GetAllCameras(OrvelEngine.Camera[])")(
        cameras);
}
} // namespace OrvelEngine

#pragma once
// OrvelEngine.Camera: the script side of the engine's camera. It holds nothing but the wrapper
// fields and checks nothing: every member asks the engine, which raises for a destroyed camera.
// Camera.main searches the tagged game objects on every read: keep the reference where it is
// needed every frame.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
enum class TransparencySortMode : int32_t
{
    Default = 0,
    Perspective = 1,
    Orthographic = 2
};
ORVEL_DECLARE_ENUM(TransparencySortMode);

enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4
};
ORVEL_DECLARE_ENUM(CameraClearFlags);

class Camera : public Behaviour
{
    ORVEL_CLASS(Camera)
public:
    float get_fieldOfView();
    ORVEL_EXPOSE(get_fieldOfView);
    void set_fieldOfView(float value);
    ORVEL_EXPOSE(set_fieldOfView);
    float get_nearClipPlane();
    ORVEL_EXPOSE(get_nearClipPlane);
    void set_nearClipPlane(float value);
    ORVEL_EXPOSE(set_nearClipPlane);
    float get_farClipPlane();
    ORVEL_EXPOSE(get_farClipPlane);
    void set_farClipPlane(float value);
    ORVEL_EXPOSE(set_farClipPlane);
    float get_orthographicSize();
    ORVEL_EXPOSE(get_orthographicSize);
    void set_orthographicSize(float value);
    ORVEL_EXPOSE(set_orthographicSize);
    bool get_orthographic();
    ORVEL_EXPOSE(get_orthographic);
    void set_orthographic(bool value);
    ORVEL_EXPOSE(set_orthographic);
    // The older getter of the same flag.
    bool get_orthographicFlag();
    ORVEL_EXPOSE(get_orthographicFlag);
    TransparencySortMode get_transparencySortMode();
    ORVEL_EXPOSE(get_transparencySortMode);
    void set_transparencySortMode(TransparencySortMode value);
    ORVEL_EXPOSE(set_transparencySortMode);
    // The cameras draw in ascending depth.
    float get_depth();
    ORVEL_EXPOSE(get_depth);
    void set_depth(float value);
    ORVEL_EXPOSE(set_depth);
    float get_aspect();
    ORVEL_EXPOSE(get_aspect);
    int32_t get_cullingMask();
    ORVEL_EXPOSE(get_cullingMask);
    void set_cullingMask(int32_t value);
    ORVEL_EXPOSE(set_cullingMask);
    // The layers whose objects get mouse events through this camera.
    int32_t get_eventMask();
    ORVEL_EXPOSE(get_eventMask);
    void set_eventMask(int32_t value);
    ORVEL_EXPOSE(set_eventMask);
    void set_backgroundColor(Color value);
    ORVEL_EXPOSE(set_backgroundColor);
    // The part of the target the camera covers, 0 to 1.
    Rect get_rect();
    ORVEL_EXPOSE(get_rect);
    void set_rect(Rect value);
    ORVEL_EXPOSE(set_rect);
    // That part in pixels of the target, from its bottom left.
    Rect get_pixelRect();
    ORVEL_EXPOSE(get_pixelRect);
    float get_pixelWidth();
    ORVEL_EXPOSE(get_pixelWidth);
    float get_pixelHeight();
    ORVEL_EXPOSE(get_pixelHeight);
    // The render texture the camera draws into, or null for the screen.
    managed::Ref<Object> get_targetTexture();
    ORVEL_EXPOSE(get_targetTexture);
    Matrix4x4 get_projectionMatrix();
    ORVEL_EXPOSE(get_projectionMatrix);
    // From then on the projection no longer follows the parameters, until ResetProjectionMatrix.
    void set_projectionMatrix(Matrix4x4 value);
    ORVEL_EXPOSE(set_projectionMatrix);
    void ResetProjectionMatrix();
    ORVEL_EXPOSE(ResetProjectionMatrix);
    CameraClearFlags get_clearFlags();
    ORVEL_EXPOSE(get_clearFlags);
    void set_clearFlags(CameraClearFlags value);
    ORVEL_EXPOSE(set_clearFlags);

    // Screen points are pixels from the bottom left of the target; z is the distance in front of the
    // camera in world units. Degenerate conversions give zero vectors.
    Vector3 WorldToScreenPoint(Vector3 position);
    ORVEL_EXPOSE(WorldToScreenPoint);
    Vector3 WorldToViewportPoint(Vector3 position);
    ORVEL_EXPOSE(WorldToViewportPoint);
    Vector3 ViewportToWorldPoint(Vector3 position);
    ORVEL_EXPOSE(ViewportToWorldPoint);
    Vector3 ScreenToWorldPoint(Vector3 position);
    ORVEL_EXPOSE(ScreenToWorldPoint);
    Vector3 ScreenToViewportPoint(Vector3 position);
    ORVEL_EXPOSE(ScreenToViewportPoint);
    // From the near plane through the screen point, as the engine built it.
    Ray ScreenPointToRay(Vector3 position);
    ORVEL_EXPOSE(ScreenPointToRay);

    // The first enabled camera of a game object tagged "MainCamera", or null.
    static managed::Ref<Camera> get_main();
    ORVEL_EXPOSE(get_main);
    static int32_t get_allCamerasCount();
    ORVEL_EXPOSE(get_allCamerasCount);
    // Fills the array (on-screen cameras first, nulls after the last) and answers how many it stored;
    // an array shorter than allCamerasCount raises ArgumentException.
    static int32_t GetAllCameras(managed::Array<Camera>* cameras);
    ORVEL_EXPOSE(GetAllCameras);
};
} // namespace OrvelEngine

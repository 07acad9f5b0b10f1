#pragma once
// OrvelEngine.Canvas: a canvas's render mode, camera, scale and sorting as the native canvas holds them
// (most read from its root), the two default materials, and the static event the canvas manager raises once
// a frame before it builds its batches.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class Camera;
class Material;

enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};
ORVEL_DECLARE_ENUM(RenderMode);

class Canvas : public Behaviour
{
    ORVEL_CLASS(Canvas)
public:
    using WillRenderCanvases = managed::Delegate<void()>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(willRenderCanvasesChain, (.Private()), managed::Ref<WillRenderCanvases>);

    RenderMode get_renderMode();
    ORVEL_EXPOSE(get_renderMode);
    bool get_isRootCanvas();
    ORVEL_EXPOSE(get_isRootCanvas);
    managed::Ref<Camera> get_worldCamera();
    ORVEL_EXPOSE(get_worldCamera);
    // Values below 1e-4 become 1e-4; NaN is ignored.
    float get_scaleFactor();
    ORVEL_EXPOSE(get_scaleFactor);
    void set_scaleFactor(float value);
    ORVEL_EXPOSE(set_scaleFactor);
    float get_referencePixelsPerUnit();
    ORVEL_EXPOSE(get_referencePixelsPerUnit);
    void set_referencePixelsPerUnit(float value);
    ORVEL_EXPOSE(set_referencePixelsPerUnit);
    bool get_pixelPerfect();
    ORVEL_EXPOSE(get_pixelPerfect);
    // The index among the root canvases; a nested canvas answers their number.
    int32_t get_renderOrder();
    ORVEL_EXPOSE(get_renderOrder);
    int32_t get_sortingOrder();
    ORVEL_EXPOSE(get_sortingOrder);
    int32_t get_cachedSortingLayerValue();
    ORVEL_EXPOSE(get_cachedSortingLayerValue);

    ORVEL_DECLARE_STATIC_METHOD(GetDefaultCanvasMaterial, managed::Ref<Material>());
    ORVEL_DECLARE_STATIC_METHOD(GetDefaultCanvasTextMaterial, managed::Ref<Material>());

    // A delegate of another type raises InvalidCastException and leaves the event as it was.
    ORVEL_DECLARE_STATIC_METHOD(add_willRenderCanvases, void(WillRenderCanvases* value));
    ORVEL_DECLARE_STATIC_METHOD(remove_willRenderCanvases, void(WillRenderCanvases* value));
    // Called by the canvas manager (by name) once a frame before it batches.
    ORVEL_DECLARE_STATIC_METHOD(SendWillRenderCanvases, void());
    ORVEL_DECLARE_STATIC_METHOD(ForceUpdateCanvases, void());
};
} // namespace OrvelEngine

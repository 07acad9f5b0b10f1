#include "ScriptAPI/Canvas.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(RenderMode, "OrvelEngine.dll", "OrvelEngine", "RenderMode");

ORVEL_DEFINE_CLASS(Canvas, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Canvas")
{
    c.Sealed();
}

RenderMode Canvas::get_renderMode()
{
    return static_cast<RenderMode>(ORVEL_ICALL(int32_t (*)(Canvas*), "OrvelEngine.Canvas::get_renderMode()")(this));
}

bool Canvas::get_isRootCanvas()
{
    return ORVEL_ICALL(bool (*)(Canvas*), "OrvelEngine.Canvas::get_isRootCanvas()")(this);
}

Ref<Camera> Canvas::get_worldCamera()
{
    return ORVEL_ICALL(Camera* (*)(Canvas*), "OrvelEngine.Canvas::get_worldCamera()")(this);
}

float Canvas::get_scaleFactor()
{
    return ORVEL_ICALL(float (*)(Canvas*), "OrvelEngine.Canvas::get_scaleFactor()")(this);
}

void Canvas::set_scaleFactor(float value)
{
    ORVEL_ICALL(void (*)(Canvas*, float), "OrvelEngine.Canvas::set_scaleFactor(System.Single)")(this, value);
}

float Canvas::get_referencePixelsPerUnit()
{
    return ORVEL_ICALL(float (*)(Canvas*), "OrvelEngine.Canvas::get_referencePixelsPerUnit()")(this);
}

void Canvas::set_referencePixelsPerUnit(float value)
{
    ORVEL_ICALL(void (*)(Canvas*, float), "OrvelEngine.Canvas::set_referencePixelsPerUnit(System.Single)")(this,
                                                                                                          value);
}

bool Canvas::get_pixelPerfect()
{
    return ORVEL_ICALL(bool (*)(Canvas*), "OrvelEngine.Canvas::get_pixelPerfect()")(this);
}

int32_t Canvas::get_renderOrder()
{
    return ORVEL_ICALL(int32_t (*)(Canvas*), "OrvelEngine.Canvas::get_renderOrder()")(this);
}

int32_t Canvas::get_sortingOrder()
{
    return ORVEL_ICALL(int32_t (*)(Canvas*), "OrvelEngine.Canvas::get_sortingOrder()")(this);
}

int32_t Canvas::get_cachedSortingLayerValue()
{
    return ORVEL_ICALL(int32_t (*)(Canvas*), "OrvelEngine.Canvas::get_cachedSortingLayerValue()")(this);
}

Ref<Material> Canvas::GetDefaultCanvasMaterial()
{
    return ORVEL_ICALL(Material* (*)(), "OrvelEngine.Canvas::GetDefaultCanvasMaterial()")();
}

Ref<Material> Canvas::GetDefaultCanvasTextMaterial()
{
    return ORVEL_ICALL(Material* (*)(), "OrvelEngine.Canvas::GetDefaultCanvasTextMaterial()")();
}

void Canvas::add_willRenderCanvases(WillRenderCanvases* value)
{
    if (value != nullptr && value->GetClass() != WillRenderCanvases::Class())
        managed::RaiseInvalidCast(value->GetClass(), WillRenderCanvases::Class());
    willRenderCanvasesChain = WillRenderCanvases::Combine(willRenderCanvasesChain, value);
}

void Canvas::remove_willRenderCanvases(WillRenderCanvases* value)
{
    if (value != nullptr && value->GetClass() != WillRenderCanvases::Class())
        managed::RaiseInvalidCast(value->GetClass(), WillRenderCanvases::Class());
    willRenderCanvasesChain = WillRenderCanvases::Remove(willRenderCanvasesChain, value);
}

void Canvas::SendWillRenderCanvases()
{
    Ref<WillRenderCanvases> chain = willRenderCanvasesChain;
    if (chain != nullptr)
        chain->Invoke();
}

void Canvas::ForceUpdateCanvases()
{
    SendWillRenderCanvases();
}
} // namespace OrvelEngine

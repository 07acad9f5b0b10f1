#include "Runtime/UI/UIModule.h"

#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace
{
const bool s_UIModuleRegistered = (RegisterModule_UI(), true);

template <void (CanvasManager::*Hook)()>
void CallCanvasHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        (manager->*Hook)();
}

void UIGetLocalPositionAndRect(Orvel::Transform& transform, Vector3f& worldPosition, float rect[4])
{
    Rectf cached;
    static_cast<RectTransform&>(transform).GetLocalPositionAndRect(worldPosition, cached);
    rect[0] = cached.x;
    rect[1] = cached.y;
    rect[2] = cached.width;
    rect[3] = cached.height;
}

void UISetLocalPositionFromParentRect(Orvel::Transform& transform, const Vector3f& worldPosition, const float rect[4])
{
    static_cast<RectTransform&>(transform).SetLocalPositionFromParentRect(worldPosition,
                                                                          Rectf(rect[0], rect[1], rect[2], rect[3]));
}

void UISetAnchoredPosition(Orvel::Transform& transform, float x, float y)
{
    static_cast<RectTransform&>(transform).SetAnchoredPosition(Vector2f(x, y));
}

const Orvel::RectTransformHooks s_UIRectTransformHooks = {&UIGetLocalPositionAndRect, &UISetLocalPositionFromParentRect,
                                                          &UISetAnchoredPosition};

void InitializeCanvasClass()
{
    Canvas::InitializeClass();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasUpdate = &CallCanvasHook<&CanvasManager::UpdateCanvases>;
    hooks.canvasUpdateCameraCanvases = &CallCanvasHook<&CanvasManager::UpdateCameraCanvases>;
    hooks.canvasWillRender = &CallCanvasHook<&CanvasManager::SendWillRenderCanvases>;
    hooks.canvasRenderWorld = &CallCanvasHook<&CanvasManager::RenderWorldCanvases>;
    hooks.canvasRenderCamera = &CallCanvasHook<&CanvasManager::RenderCameraCanvases>;
    hooks.canvasRenderOverlays = &CallCanvasHook<&CanvasManager::RenderOverlays>;
    GetRenderManagerSlots().renderOverlayCanvases = &CallCanvasHook<&CanvasManager::RenderOverlays>;
}

void InitializeRectTransformClass()
{
    RectTransform::InitializeClass();
    Orvel::SetRectTransformHooks(&s_UIRectTransformHooks);
}

void RegisterUIClasses()
{
    REGISTER_CLASS_CALLBACKS(CanvasRenderer, &CanvasRenderer::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(CanvasGroup, &CanvasGroup::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(RectTransform, &InitializeRectTransformClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Canvas, &InitializeCanvasClass, nullptr, &Canvas::CleanupClass);
}
} // namespace

void RegisterModule_UI()
{
    (void)s_UIModuleRegistered;
    SetBuiltinModuleCallbacks(kCanvasUIModule, &RegisterUIClasses, nullptr);
}

// The sprite renderer's registration with the slots it fills below it: the batcher's sprite drawer, its animation
// binding and the default material, fetched once graphics start-up has loaded the built-in resources.
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Meshes/SpriteRendererAnimationBinding.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/LibraryClassRegistration.h"

namespace
{
void InitializeSpriteRendererClass()
{
    SpriteRenderer::InitializeClass();
    DrawBatcher::SetDrawer(kRendererSprite, &SpriteRenderer::DrawBatch);
    GetGlobalCallbacks()[kInitializedEngineGraphicsCallbacks].Register(&SpriteRenderer::LoadDefaultMaterial);
    RegisterSpriteRendererAnimationBinding();
}

void CleanupSpriteRendererClass()
{
    if (DrawBatcher::GetDrawer(kRendererSprite) == &SpriteRenderer::DrawBatch)
        DrawBatcher::SetDrawer(kRendererSprite, nullptr);
    GetGlobalCallbacks()[kInitializedEngineGraphicsCallbacks].Unregister(&SpriteRenderer::LoadDefaultMaterial);
    CleanupSpriteRendererAnimationBinding();
    SpriteRenderer::CleanupClass();
}

void RegisterSpriteRenderingClasses()
{
    REGISTER_CLASS_CALLBACKS(SpriteRenderer, &InitializeSpriteRendererClass, nullptr, &CleanupSpriteRendererClass);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSpriteRenderingClasses);

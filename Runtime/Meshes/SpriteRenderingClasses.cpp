// The sprite renderer's registration with the slots it fills below it: the batcher's sprite drawer, its animation
// binding, the game-object bounds of its sprite and the default material, fetched once graphics start-up has
// loaded the built-in resources.
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Meshes/SpriteRendererAnimationBinding.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Sprites/Sprite.h"

namespace
{
// Exactly a sprite renderer (no subclass) whose sprite resolves.
bool SpriteRendererBounds(Orvel::GameObject& gameObject, AABB& out)
{
    SpriteRenderer* renderer = gameObject.QueryComponentExact<SpriteRenderer>();
    if (renderer == nullptr)
        return false;
    const Sprite* sprite = renderer->ResolveSprite();
    if (sprite == nullptr)
        return false;
    out = sprite->GetBounds();
    return true;
}

void InitializeSpriteRendererClass()
{
    SpriteRenderer::InitializeClass();
    DrawBatcher::SetDrawer(kRendererSprite, &SpriteRenderer::DrawBatch);
    GetGlobalCallbacks()[kInitializedEngineGraphicsCallbacks].Register(&SpriteRenderer::LoadDefaultMaterial);
    RegisterSpriteRendererAnimationBinding();
    SetSpriteBoundsFunction(&SpriteRendererBounds);
}

void CleanupSpriteRendererClass()
{
    if (DrawBatcher::GetDrawer(kRendererSprite) == &SpriteRenderer::DrawBatch)
        DrawBatcher::SetDrawer(kRendererSprite, nullptr);
    GetGlobalCallbacks()[kInitializedEngineGraphicsCallbacks].Unregister(&SpriteRenderer::LoadDefaultMaterial);
    CleanupSpriteRendererAnimationBinding();
    if (GetSpriteBoundsFunction() == &SpriteRendererBounds)
        SetSpriteBoundsFunction(nullptr);
    SpriteRenderer::CleanupClass();
}

void RegisterSpriteRenderingClasses()
{
    REGISTER_CLASS_CALLBACKS(SpriteRenderer, &InitializeSpriteRendererClass, nullptr, &CleanupSpriteRendererClass);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSpriteRenderingClasses);

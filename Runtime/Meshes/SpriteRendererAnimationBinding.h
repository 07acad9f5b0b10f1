#pragma once
// The animation binding that lets clips switch a sprite renderer's sprite ("m_Sprite" reference curves only).

constexpr int kSpriteRendererBindingType = 23;

void RegisterSpriteRendererAnimationBinding();
void CleanupSpriteRendererAnimationBinding();

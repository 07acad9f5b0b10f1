// The sprite class's registration, with the textures' slot it fills: a rebuild of all textures marks every
// sprite's UVs stale.
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture.h"

namespace
{
void InitializeSpriteClass() { Texture::SetSpritesRefreshSlot(&Sprite::MarkAllUVsDirty); }
void CleanupSpriteClass() { Texture::SetSpritesRefreshSlot(nullptr); }

void RegisterSpriteClasses() { REGISTER_CLASS_CALLBACKS(Sprite, &InitializeSpriteClass, nullptr, &CleanupSpriteClass); }
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSpriteClasses);

#pragma once
// The engine's own textures: solid colours, a gray ramp, a flat normal, the light attenuation lookup, the halo
// falloff, the dither mask volume, a random rotation texture and one gray default per texture dimension. They
// are made once, fill the device's built-in named textures and the default-texture slot, and live for the
// process.
#include <cstdint>

class Texture2D;
typedef uint32_t TextureID;

// Creates the textures once the device exists (a second call does nothing): bump, white, black, random
// rotation, red, gray, gray ramp, halo falloff, attenuation lookup, default 2D, default volume, default cube,
// dither mask; then fills the device's named slots.
void InitializeBuiltinTextures();
// Destroys the textures at engine shutdown (the next start makes them again).
void CleanupBuiltinTextures();
// Points the current device's 14 named built-in textures at the textures and stores their texel sizes.
void InstallBuiltinNamedTextures();

Texture2D* GetBlackTexture();
TextureID GetBlackTextureID();
Texture2D* GetAttenuationLookupTexture();
Texture2D* GetHaloFalloffTexture();
// 2 the default 2D texture, 3 the default volume (0 when the device has no volume textures), 4 the default
// cube, 5 (any) the default 2D texture; 0 for anything else.
TextureID GetBuiltinDefaultTextureForDimension(int dimension);

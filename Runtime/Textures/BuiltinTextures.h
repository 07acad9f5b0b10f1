#pragma once
// The engine's own textures: solid colours, a gray ramp, a flat normal, the light attenuation lookup, the halo
// falloff, the dither mask volume, a random rotation texture and one gray default per texture dimension. They
// are made once, fill the device's built-in named textures and the default-texture slot, and live for the
// process.
#include <cstdint>

class Texture;
class Texture2D;
typedef uint32_t TextureID;

// Creates the textures once the device exists, in this order: bump, white, black, random rotation, red, gray,
// gray ramp, halo falloff, attenuation lookup, default 2D, default volume, default cube, dither mask. True when
// this call made them; a second call does nothing. The shader system then fills its named slots.
bool InitializeBuiltinTextures();
// Destroys the textures at engine shutdown (the next start makes them again).
void CleanupBuiltinTextures();

// The texture of each built-in named texture slot: "white", "black", "red", "gray", "grey", "grayscaleRamp",
// "greyscaleRamp", "bump", "lightmap", "orvel_Lightmap", "orvel_LightmapInd", "orvel_LightmapThird",
// "_DitherMaskLOD" (none without volume textures), "orvel_RandomRotation16".
enum { kBuiltinNamedTextureCount = 14 };
Texture* GetBuiltinNamedTexture(int slot);

Texture2D* GetBlackTexture();
TextureID GetBlackTextureID();
Texture2D* GetAttenuationLookupTexture();
Texture2D* GetHaloFalloffTexture();
// 2 the default 2D texture, 3 the default volume (0 when the device has no volume textures), 4 the default
// cube, 5 (any) the default 2D texture; 0 for anything else.
TextureID GetBuiltinDefaultTextureForDimension(int dimension);

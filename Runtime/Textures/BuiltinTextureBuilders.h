#pragma once
// Builders of engine-owned textures: each makes a runtime texture (hidden, not saved), fills it pixel by pixel
// with a fill rule (rows from row 0, pixels left to right) and uploads it.
#include <cstdint>

#include "Runtime/Textures/TextureFormat.h"

class Texture;
class Texture2D;
class Texture3D;
class Cubemap;

typedef void (*BuiltinTextureFill)(Texture& texture, uint8_t* pixel, int x, int y, int width, int height);
typedef void (*BuiltinTextureFill16)(Texture& texture, uint16_t* pixel, int x, int y, int width, int height);
typedef void (*BuiltinVolumeFill)(Texture& texture, uint8_t* pixel, int x, int y, int z, int width, int height,
                                  int depth);
// Cube faces also get the texel's direction from the cube's centre.
typedef void (*BuiltinCubeFill)(Texture& texture, uint8_t* pixel, int x, int y, int width, int height,
                                const float direction[3]);

// Anisotropy 0; uploaded with rebuilt mip levels when withMipLevels is set, else keeping them. Null when the
// texture cannot be made.
Texture2D* CreateBuiltinTexture(int width, int height, TextureFormat format, BuiltinTextureFill fill,
                                bool withMipLevels);
Texture2D* CreateBuiltinTexture16(int width, int height, TextureFormat format, BuiltinTextureFill16 fill,
                                  bool withMipLevels);
// Without mip levels.
Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, TextureFormat format, BuiltinVolumeFill fill);
// Six square faces, wrap clamp.
Cubemap* CreateBuiltinCubemap(int edge, TextureFormat format, BuiltinCubeFill fill);
// The level-of-detail cross-fade mask: 4 x 4 x 16 Alpha8, point filtering, anisotropy 0.
Texture3D* CreateDitherMaskTexture();

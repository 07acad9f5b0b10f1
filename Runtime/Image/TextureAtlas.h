#pragma once
// Packs 2D textures into one atlas texture: powers of two growing until everything fits, inputs shrunk
// when even the largest atlas is too small, block formats copied block by block when every input is one,
// every mip level copied. Rectangles come back in 0..1 of the atlas.
#include "Runtime/Math/Rect.h"

class Texture2D;

// textures holds count entries (null allowed, packed once however often they occur); outRects receives count
// rectangles, all zero for null entries. True on success and when there is nothing to pack.
bool PackTextureAtlas(Texture2D* atlas, int maxAtlasSize, int count, Texture2D* const* textures, Rectf* outRects,
                      int padding, bool apply, bool makeNonReadable);
// The packer proper over distinct textures; initOptions go to the atlas's InitTexture.
bool PackTexturesIntoAtlas(Texture2D& atlas, int maxAtlasSize, int uniqueCount, Texture2D* const* uniqueTextures,
                           Rectf* rects, int padding, unsigned initOptions);

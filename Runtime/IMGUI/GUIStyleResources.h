#pragma once
// What drawing styles shares: the two clip-aware GUI materials, the clipped texture drawer, rectangle
// intersection, the default fonts and the built-in skin.
#include <cstdint>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Rect.h"

class Object;
class Texture;
namespace Orvel
{
class Material;
}

// Made on first use (hide flags 13), which also makes the GUI clip texture; null without the built-in shader.
Orvel::Material* GetGUITextureClipMaterial();
Orvel::Material* GetGUITextClipMaterial();
// The texture over the rectangle with pixel borders, tinted, through the clip-aware texture material.
void DrawClippedGUITexture(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                           const ColorRGBAf& color);
// a becomes the intersection of a and b (zero width or height when they do not meet).
void IntersectRects(Rectf& a, const Rectf& b);
// The skin in the slot (0 to 2); slot 0 is looked up on first use and again while it is missing.
Object* GetBuiltinSkin(int32_t slot);
// The default font's instance ID (0: none chosen).
int32_t GetGUIDefaultFontID();

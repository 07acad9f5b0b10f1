#pragma once
// The fill rules of the built-in textures, one call per pixel.
#include <cstdint>

class Texture;

namespace BuiltinTextureFills
{
void FillWhite(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillBlack(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillRed(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillGray(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillBump(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillDefault(Texture&, uint8_t* pixel, int x, int y, int width, int height);
void FillDefaultVolume(Texture&, uint8_t* pixel, int x, int y, int z, int width, int height, int depth);
void FillDefaultCube(Texture&, uint8_t* pixel, int x, int y, int width, int height, const float direction[3]);
// Pixel x has all four bytes equal to x.
void FillGrayRamp(Texture&, uint8_t* pixel, int x, int y, int width, int height);
// Each pixel takes the next value of the rotation generator; ResetRandomRotation seeds it with 0.
void ResetRandomRotation();
uint32_t NextRandomRotationValue();
void FillRandomRotation(Texture&, uint8_t* pixel, int x, int y, int width, int height);
// Alpha8 falloff around (32, 32).
void FillHaloFalloff(Texture&, uint8_t* pixel, int x, int y, int width, int height);
// 1 / (1 + 25 t), faded out over the last 36 percent; 16-bit (low byte luminance, high byte alpha) or Alpha8.
void FillAttenuation16(Texture&, uint16_t* pixel, int x, int y, int width, int height);
void FillAttenuation8(Texture&, uint8_t* pixel, int x, int y, int width, int height);
// Slice z of the 4 x 4 x 16 mask: slices 0-7 light 0-7 pixels, slices 8-15 light 9-16.
void FillDitherMask(Texture&, uint8_t* pixel, int x, int y, int z, int width, int height, int depth);
} // namespace BuiltinTextureFills

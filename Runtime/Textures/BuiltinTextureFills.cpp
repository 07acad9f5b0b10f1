#include "Runtime/Textures/BuiltinTextureFills.h"

#include <cmath>

namespace
{
// Float colour to byte: below 0 gives 0, above 1 gives 255, else rounded.
uint8_t ToByte(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    return uint8_t(value * 255.0f + 0.5f);
}

void SetPixel(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

// A xorshift generator private to the rotation texture, whose state starts from seed 0 expanded by
// s(n + 1) = s(n) * 1812433253 + 1, so every run makes the same texture.
struct RotationRandom
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
};
RotationRandom s_RotationRandom;

float Attenuation(int x)
{
    const float t = float(x) / 1024.0f;
    float f = 1.0f / (1.0f + 25.0f * t);
    const float fadeStart = 0.64000005f;
    if (t >= fadeStart)
        f *= 1.0f - (t - fadeStart) / 0.35999995f;
    return f;
}

// Rank of each pixel of a slice; slices light the pixels whose rank is below (or from) a threshold.
const uint8_t kDitherRanks[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
} // namespace

namespace BuiltinTextureFills
{
void FillWhite(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 255, 255, 255, 255); }
void FillBlack(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 0, 0, 0, 0); }
void FillRed(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 255, 0, 0, 0); }
void FillGray(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 127, 127, 127, 127); }
void FillBump(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 127, 127, 255, 127); }
void FillDefault(Texture&, uint8_t* p, int, int, int, int) { SetPixel(p, 128, 128, 128, 128); }
void FillDefaultVolume(Texture&, uint8_t* p, int, int, int, int, int, int) { SetPixel(p, 128, 128, 128, 128); }
void FillDefaultCube(Texture&, uint8_t* p, int, int, int, int, const float*) { SetPixel(p, 128, 128, 128, 128); }

void FillGrayRamp(Texture&, uint8_t* p, int x, int, int, int)
{
    const uint8_t v = uint8_t(x);
    SetPixel(p, v, v, v, v);
}

void ResetRandomRotation() { s_RotationRandom = RotationRandom(); }

uint32_t NextRandomRotationValue()
{
    RotationRandom& r = s_RotationRandom;
    const uint32_t t = r.x ^ (r.x << 11);
    r.x = r.y;
    r.y = r.z;
    r.z = r.w;
    r.w = r.w ^ (r.w >> 19) ^ t ^ (t >> 8);
    return r.w;
}

void FillRandomRotation(Texture&, uint8_t* p, int, int, int, int)
{
    const uint32_t v = NextRandomRotationValue();
    const float angle = float(v & 0x7FFFFF) * 1.192093e-7f * 6.2831855f;
    const float c = std::cos(angle), s = std::sin(angle);
    SetPixel(p, ToByte(c * 0.5f + 0.5f), ToByte(-s * 0.5f + 0.5f), ToByte(s * 0.5f + 0.5f), ToByte(c * 0.5f + 0.5f));
}

void FillHaloFalloff(Texture&, uint8_t* p, int x, int y, int, int)
{
    const float dx = float(x - 32) / 32.0f, dy = float(y - 32) / 32.0f;
    const float g = dx * dx + dy * dy;
    *p = g > 1.0f ? 0 : uint8_t((1.0f - g) * 255.0f + 0.5f);
}

void FillAttenuation16(Texture&, uint16_t* p, int x, int, int, int)
{
    *p = uint16_t(Attenuation(x) * 65535.0f + 0.5f);
}

void FillAttenuation8(Texture&, uint8_t* p, int x, int, int, int) { *p = uint8_t(Attenuation(x) * 255.0f + 0.5f); }

void FillDitherMask(Texture&, uint8_t* p, int x, int y, int z, int, int, int)
{
    const int rank = kDitherRanks[(x + 4 * y) & 15];
    const bool lit = z < 8 ? rank < z : rank >= 15 - z;
    *p = lit ? 255 : 0;
}
} // namespace BuiltinTextureFills

#include "Runtime/Rendering/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace
{
// The reference permutation of the improved-noise lattice, stored twice so that p[i + 1] never wraps.
const uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int PerlinHash(int i) { return kPermutation[i & 255]; }

float PerlinFade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float PerlinLerp(float t, float a, float b) { return a + t * (b - a); }

float PerlinGradient(int hash, float dx, float dy)
{
    const int g = hash & 15;
    const float a = g < 8 ? dx : dy;
    const float b = g < 4 ? dy : (g == 12 || g == 14 ? dx : 0.0f);
    return ((hash & 1) != 0 ? -a : a) + ((hash & 2) != 0 ? -b : b);
}

// The lattice repeats every 256 cells: the integer part is reduced to one period before it is converted, so
// values beyond the int range stay defined.
void LatticeCell(float value, int& cell, float& fraction)
{
    const float whole = std::floor(value);
    fraction = value - whole;
    cell = static_cast<int>(std::fmod(whole, 256.0f));
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.0f;
    int X = 0, Y = 0;
    float fx = 0.0f, fy = 0.0f;
    LatticeCell(x, X, fx);
    LatticeCell(y, Y, fy);
    const float u = PerlinFade(fx);
    const float v = PerlinFade(fy);
    const int A = PerlinHash(X) + Y;
    const int B = PerlinHash(X + 1) + Y;
    const float g00 = PerlinGradient(PerlinHash(PerlinHash(A)), fx, fy);
    const float g10 = PerlinGradient(PerlinHash(PerlinHash(B)), fx - 1.0f, fy);
    const float g01 = PerlinGradient(PerlinHash(PerlinHash(A + 1)), fx, fy - 1.0f);
    const float g11 = PerlinGradient(PerlinHash(PerlinHash(B + 1)), fx - 1.0f, fy - 1.0f);
    return PerlinLerp(v, PerlinLerp(u, g00, g10), PerlinLerp(u, g01, g11));
}

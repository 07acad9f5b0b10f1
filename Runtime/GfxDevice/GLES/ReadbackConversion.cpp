#include "Runtime/GfxDevice/GLES/ReadbackConversion.h"

#include <cstring>

int ReadbackBytesPerPixel(int textureFormat)
{
    switch (textureFormat)
    {
    case 1: return 1;
    case 3: return 3;
    case 4:
    case 5: return 4;
    case 7: return 2;
    default: return 0;
    }
}

void ConvertRGBA8Row(const uint8_t* source, uint8_t* destination, int width, int textureFormat)
{
    switch (textureFormat)
    {
    case 1:
        for (int x = 0; x < width; ++x)
            destination[x] = source[4 * x + 3];
        break;
    case 3:
        for (int x = 0; x < width; ++x)
            memcpy(destination + 3 * x, source + 4 * x, 3);
        break;
    case 4: memcpy(destination, source, size_t(width) * 4); break;
    case 5:
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = source + 4 * x;
            uint8_t* q = destination + 4 * x;
            q[0] = p[3];
            q[1] = p[0];
            q[2] = p[1];
            q[3] = p[2];
        }
        break;
    case 7:
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = source + 4 * x;
            uint16_t value = uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
            destination[2 * x] = uint8_t(value & 0xFF);
            destination[2 * x + 1] = uint8_t(value >> 8);
        }
        break;
    default: break;
    }
}

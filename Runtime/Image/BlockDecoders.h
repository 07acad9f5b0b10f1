#pragma once
// The decoders behind DecompressTextureBlocks. Sizes are checked by the caller.
#include <cstdint>

// PVRTC of power-of-two edges; the grid is max(width / blockWidth, 2) x max(height / 4, 2) blocks.
void DecodePVRTC(const uint8_t* source, int width, int height, bool twoBitsPerPixel, int dstWidth,
                 uint8_t* destination);

enum ETC2Variant
{
    kETC2Opaque,       // RGB, alpha 255
    kETC2PunchThrough, // RGB with alpha 0 or 255
    kETC2EACAlpha      // 8 bytes of EAC alpha, then 8 bytes of colour
};
void DecodeETC2(ETC2Variant variant, const uint8_t* source, int width, int height, int dstWidth, int dstHeight,
                uint8_t* destination);

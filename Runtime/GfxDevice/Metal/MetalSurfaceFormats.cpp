#include "Runtime/GfxDevice/Metal/MetalSurfaceFormats.h"

#include "Runtime/Textures/TextureFormat.h"

metal::PixelFormat MetalRenderTextureFormat(int renderTextureFormat, bool sRGB)
{
    using namespace metal;
    switch (renderTextureFormat)
    {
    case 0: case 20: return sRGB ? kPixelFormatBGRA8Unorm_sRGB : kPixelFormatBGRA8Unorm;
    case 2: return kPixelFormatRGBA16Float;
    case 4: return kPixelFormatB5G6R5Unorm;
    case 5: return kPixelFormatABGR4Unorm;
    case 6: return kPixelFormatA1BGR5Unorm;
    case 7: return sRGB ? kPixelFormatRGBA8Unorm_sRGB : kPixelFormatRGBA8Unorm;
    case 8: return kPixelFormatRGB10A2Unorm;
    case 9: return kPixelFormatRG11B10Float;
    case 11: return kPixelFormatRGBA32Float;
    case 12: return kPixelFormatRG32Float;
    case 13: return kPixelFormatRG16Float;
    case 14: return kPixelFormatR32Float;
    case 15: return kPixelFormatR16Float;
    case 16: return sRGB ? kPixelFormatR8Unorm_sRGB : kPixelFormatR8Unorm;
    case 17: return kPixelFormatRGBA32Uint;
    case 18: return kPixelFormatRG32Uint;
    case 19: return kPixelFormatR32Uint;
    default: return kPixelFormatInvalid; // 1, 3 (depth only), 10 and unknown formats
    }
}

int MetalReadBackFormat(metal::PixelFormat format)
{
    if (format == metal::kPixelFormatRGBA8Unorm || format == metal::kPixelFormatRGBA8Unorm_sRGB)
        return kTexFormatRGBA32;
    if (format == metal::kPixelFormatRGBA16Float)
        return kTexFormatRGBAHalf;
    return kTexFormatBGRA32;
}

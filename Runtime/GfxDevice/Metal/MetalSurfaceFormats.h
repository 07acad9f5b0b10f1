#pragma once
// The Metal pixel formats of render surfaces and read-backs.
#include <cstdint>

#include "Platform/Metal/MetalObjects.h"

// The colour format of a render-texture format (sRGB: the surface flags' bit 2); invalid for the depth-only and
// unknown formats.
metal::PixelFormat MetalRenderTextureFormat(int renderTextureFormat, bool sRGB);
// The engine format of the bytes read back from a surface of this format: RGBA8 4, RGBA16Float 17, others 14.
int MetalReadBackFormat(metal::PixelFormat format);

#pragma once
// What a texture's initialisation tells the device before the texture id is used: the native texture it wraps
// (a handle of the platform's graphics API; 0 for none).
#include <cstdint>

struct TextureUploadDescription
{
    uint64_t nativeTexture = 0;
};

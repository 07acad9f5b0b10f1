#pragma once
// How each engine texture format uploads on OpenGL ES 3.0: its GL internal format (and sRGB variant), pixel
// format and type, or the format it is converted into first; and the walk over a texture's mip levels that
// checks every level against the bytes the caller has.
#include <cstdint>
#include <vector>

enum TextureUploadKindGLES30
{
    kUploadNone = 0,
    kUploadPlain = 1,
    kUploadConvert = 2,
    kUploadCompressed = 3,
};

struct TextureFormatGLES30
{
    uint32_t kind;
    uint32_t internalFormat, srgbInternalFormat;
    uint32_t pixelFormat, pixelType;
    uint32_t convertTo;
};

// The row of a format 0..59; an all-zero row for any other.
const TextureFormatGLES30& GetTextureFormatGLES30(int format);
bool IsCompressedFormatGLES30(int format);
// The family a decompression warning names ("DXT", "PVRTC", "ETC1", "ATC", "EAC", "ETC2", "UNKNOWN").
const char* CompressedFamilyNameGLES30(int format);
// The internal format of a row for a colour space (the sRGB variant for formats 3, 4, 10, 11, 12 in colour
// spaces 1 and 2).
uint32_t InternalFormatForColorSpaceGLES30(int format, int colorSpace);

// One level of an upload: its GL level, size, and where its bytes lie in the source.
struct TextureLevelGLES30
{
    int level;
    int width, height, depth;
    uint64_t offset, size;
};

// The levels to upload after skipping `skip` leading ones: sizes halve from width x height x depth, each level
// is the engine's byte size of (width, height, format) times its depth. The walk stops before a level would
// pass dataSize; false then (the levels before it are kept in out).
bool WalkTextureLevelsGLES30(int width, int height, int depth, int format, int mipCount, int skip, uint64_t dataSize,
                             std::vector<TextureLevelGLES30>& out);

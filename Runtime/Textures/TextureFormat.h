#pragma once
// The engine-wide numbering of pixel layouts and every size rule derived from it. A texture's stored
// data is laid out level after level with exactly these sizes; all functions are pure arithmetic.
#include <cstdint>

typedef uint32_t TextureFormat;

enum : TextureFormat
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatLuminanceAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC1 = 34,
    kTexFormatATC_RGB = 35,
    kTexFormatATC_RGBA = 36,
    kTexFormatEAC_R11 = 41,
    kTexFormatEAC_R11_Signed = 42,
    kTexFormatEAC_RG11 = 43,
    kTexFormatEAC_RG11_Signed = 44,
    kTexFormatETC2_RGB8 = 45,
    kTexFormatETC2_RGB8A1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_4x4 = 48, // 48-53: blocks 4, 5, 6, 8, 10, 12; 54-59 the second range of the same six
    kTexFormatASTC_12x12 = 53,
    kTexFormatASTC2_4x4 = 54,
    kTexFormatASTC2_12x12 = 59,
    kTexFormatCount = 60 // numbers from here on have no entry
};

int BytesPerPixelOfFormat(TextureFormat format);
int RowBytesOf(int width, TextureFormat format);

bool IsValidTextureFormat(TextureFormat format);
bool IsCompressedTextureFormat(TextureFormat format);
// Formats the image library addresses pixel by pixel: 1-8, 13, 14, 17.
bool IsPixelImageFormat(TextureFormat format);
// Formats with a software decoder to RGBA: PVRTC (30-33) and ETC2 (45-47).
bool IsSoftwareDecodableFormat(TextureFormat format);

int BlockAlignmentOf(TextureFormat format);
// The block edge of an ASTC format (4 to 12, square blocks of 16 bytes); 0 for every other format.
int ASTCBlockEdge(TextureFormat format);
int MinMipSizeOf(TextureFormat format);
// The family word of a compressed format ("DXT", "PVRTC", "ETC1", "ATC", "EAC", "ETC2"), else "UNKNOWN".
const char* GetTextureFormatFamilyName(TextureFormat format);

// Bytes of one level. The 64-bit form is the same rule without the 32-bit wrap, for checking sizes
// that come from outside before anything is allocated.
uint32_t ImageByteSize(int width, int height, TextureFormat format);
uint64_t ImageByteSize64(int width, int height, TextureFormat format);
// As ImageByteSize, with 24-bit formats sized as 32-bit ones.
uint32_t ImageByteSizeMetal(int width, int height, TextureFormat format);

int CalculateMipCount(int width, int height, int depth);
uint32_t MipChainByteSize(int width, int height, TextureFormat format, int levelCount);
uint32_t FullMipChainByteSize(int width, int height, TextureFormat format);

// Over the render-texture format numbering.
bool IsDepthTargetFormat(int renderTextureFormat);
bool IsPointFilteredTargetFormat(int renderTextureFormat);

#pragma once
// How the OpenGL ES 2.0 device uploads a texture format: the format table, the choice of the format
// the data goes to GL in, and the byte size GL expects for a compressed level.
#include <cstdint>

struct TextureFormatGLES20
{
    int internalFormat;     // 0 or less: no direct form on this API
    int srgbInternalFormat; // used for colour spaces 1 and 2
    unsigned type;          // pixel type of uncompressed formats
    int fallback;           // format to convert to when this one cannot be used; 0 means RGBA32
};

struct UploadFormatChoiceGLES20
{
    int format = 0;          // the format the data reaches GL in
    bool compressed = false; // uploaded with glCompressedTexImage2D
    bool decompress = false; // decoded in software first
};

const TextureFormatGLES20& GetTextureFormatGLES20(int format);
bool IsCompressedUploadFormatGLES20(int format);
// Decides the upload format from the device's supported-format flags; with warn the console gets the
// "not supported, decompressing texture" line of the format's family.
UploadFormatChoiceGLES20 ChooseUploadFormatGLES20(int format, bool warn);
// Bytes glCompressedTexImage2D takes for one w x h level of a compressed format.
uint64_t CompressedUploadSizeGLES20(int format, int width, int height);

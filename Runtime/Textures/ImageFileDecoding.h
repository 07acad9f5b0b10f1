#pragma once
// Picture files in memory into 2D textures: JPEG first, then PNG, else a built-in 8x8 question mark.
#include <cstddef>
#include <cstdint>

class Texture2D;
struct jpeg_decompress_struct;

// Decodes the bytes (null or too short gives the placeholder) into the texture, rebuilds its mip levels and
// uploads it. markNonReadable drops the pixels after the upload. True also for the placeholder.
bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool markNonReadable);
// The same, telling whether the bytes were a picture (false when the placeholder took their place).
bool LoadMemoryImageIntoTextureReportingDecode(Texture2D& texture, const uint8_t* data, size_t length,
                                               bool markNonReadable, bool& decoded);
// The same; the compress request of some callers is accepted and ignored.
bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool compress,
                                bool markNonReadable);

// Into RGB24 at the picture's size (the texture is re-initialised when its size or format differ).
bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t length);
// Into ARGB32 at the picture's size.
bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t length);
// A libjpeg source reading from memory; a read past the end warns and supplies an end-of-image marker.
void SetJPEGMemorySource(jpeg_decompress_struct* decompressor, const uint8_t* data, size_t length);
// The 8x8 RGB24 placeholder picture, row 0 (the bottom) first.
const uint8_t* GetPlaceholderPicture();

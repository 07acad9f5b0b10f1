#pragma once
// Software decoding of compressed texture levels to 8-bit RGBA (bytes R, G, B, A): PVRTC at 2 and 4
// bits per pixel and ETC2 with its punch-through and EAC-alpha variants. Output row 0 is the first
// block row of the data. Also two block-level copies on compressed data.
#include <cstddef>
#include <cstdint>

#include "Runtime/Textures/TextureFormat.h"

template <typename T>
class DynamicArray;

// Decodes one level. True when the format has a decoder (also when width or height is not positive
// and nothing is written); false with the destination untouched for every other format, and for
// PVRTC edges that are not powers of two. PVRTC writes width x height pixels dstWidth apart; ETC2
// writes the pixels of its blocks that fall inside dstWidth x dstHeight. This form trusts the caller
// to pass at least DecompressedSourceByteSize bytes; prefer the one taking the byte count.
bool DecompressTextureBlocks(TextureFormat format, int width, int height, const void* source, int dstWidth,
                             int dstHeight, void* destination);
// The same, refusing (false, nothing written, an error logged) a source shorter than the blocks the
// decoder reads.
bool DecompressTextureBlocks(TextureFormat format, int width, int height, const void* source, size_t sourceSize,
                             int dstWidth, int dstHeight, void* destination);
// The source is the array's data, checked against its size; mipLevel is not used.
bool DecompressTextureBlocksFromBuffer(TextureFormat format, int width, int height, int mipLevel,
                                       const DynamicArray<uint8_t>& sourceArray, int dstWidth, int dstHeight,
                                       void* destination);

// What has no software decoder reads as opaque white, everywhere in the engine: fills width x height
// RGBA pixels, dstWidth apart, with 255 and logs a warning naming the format's family.
void FillUndecodablePixels(TextureFormat format, int width, int height, int dstWidth, void* destination);

// Bytes the decoder reads for a level: whole blocks, at least a 2x2 grid for PVRTC. 0 for formats
// without a decoder.
uint64_t DecompressedSourceByteSize(TextureFormat format, int width, int height);

// Copies a compressed image block row by block row into the top-left corner of a larger one of the
// same format; with clearRest the rest of the destination is zeroed. A source that does not fit is
// refused with an error.
void CopyCompressedBlocks(TextureFormat format, const uint8_t* source, int srcWidth, int srcHeight,
                          uint8_t* destination, int dstWidth, int dstHeight, bool clearRest);
// Rewrites DXT1 blocks as opaque 16-byte blocks; returns the source just past the blocks read.
const uint8_t* ExpandDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int dstWidth);

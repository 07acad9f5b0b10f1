#pragma once
// PVRTC at 4 bits per pixel from RGBA bytes: power-of-two edges, 8 bytes for each 4 x 4 block, blocks in the
// format's interleaved order, at least 2 x 2 blocks a level.
#include <cstddef>
#include <cstdint>

namespace substancekit
{
// Bytes of one level (8 x 8 pixels at least).
size_t PVRTC4LevelBytes(int width, int height);
// Encodes one level; width and height must be powers of two.
void EncodePVRTC4(const uint8_t* rgba, int width, int height, uint8_t* blocks);
} // namespace substancekit

#pragma once
// A video frame's pixel buffer as camera capture and asset readers hand it out: 32-bit BGRA rows, top row
// first, each bytesPerRow long (at least width * 4). Frames are outside data: a buffer whose bytes disagree
// with its size is refused when made.
#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
struct HostPixelBuffer
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerRow = 0;
    std::vector<uint8_t> bytes;

    // Null when a side is 0 or above 16384, a row is shorter than width * 4 or the bytes are not height rows.
    static std::shared_ptr<HostPixelBuffer> Make(uint32_t width, uint32_t height, uint32_t bytesPerRow, std::vector<uint8_t> bytes);
    // A frame of one colour (B, G, R, A bytes), rows padded to bytesPerRow (0: width * 4).
    static std::shared_ptr<HostPixelBuffer> Filled(uint32_t width, uint32_t height, const uint8_t bgra[4], uint32_t bytesPerRow = 0);
};
} // namespace host

#include "Platform/Host/HostPixelBuffer.h"

namespace host
{
namespace
{
constexpr uint32_t kMaxFrameSide = 16384;
}

std::shared_ptr<HostPixelBuffer> HostPixelBuffer::Make(uint32_t width, uint32_t height, uint32_t bytesPerRow, std::vector<uint8_t> bytes)
{
    if (width == 0 || height == 0 || width > kMaxFrameSide || height > kMaxFrameSide || uint64_t{bytesPerRow} < uint64_t{width} * 4 ||
        bytes.size() != uint64_t{bytesPerRow} * height)
        return nullptr;
    auto buffer = std::make_shared<HostPixelBuffer>();
    buffer->width = width;
    buffer->height = height;
    buffer->bytesPerRow = bytesPerRow;
    buffer->bytes = std::move(bytes);
    return buffer;
}

std::shared_ptr<HostPixelBuffer> HostPixelBuffer::Filled(uint32_t width, uint32_t height, const uint8_t bgra[4], uint32_t bytesPerRow)
{
    if (bytesPerRow == 0)
        bytesPerRow = width * 4;
    if (width == 0 || height == 0 || width > kMaxFrameSide || height > kMaxFrameSide || bytesPerRow < width * 4)
        return nullptr;
    std::vector<uint8_t> bytes(size_t{bytesPerRow} * height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                bytes[size_t{y} * bytesPerRow + size_t{x} * 4 + static_cast<size_t>(c)] = bgra[c];
    return Make(width, height, bytesPerRow, std::move(bytes));
}
} // namespace host

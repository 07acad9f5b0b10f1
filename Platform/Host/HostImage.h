#pragma once
// The host's image record: a decoded picture (32-bit RGBA, top row first) with its size in pixels and its
// scale. Pictures come from PNG bytes or files, which are outside data: the header's size is checked
// against the limits before any pixel buffer is allocated, and anything that does not decode gives none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{
class HostImage
{
public:
    // Limits a picture must keep: each side and the total pixel count.
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixels = uint64_t{64} << 20;
    // The largest PNG file read.
    static constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;

    // Null when the bytes are no PNG, are damaged or exceed the limits.
    static std::shared_ptr<HostImage> WithPNGData(const uint8_t* data, size_t size);
    // Null when the file is missing, unreadable or no acceptable PNG.
    static std::shared_ptr<HostImage> WithContentsOfFile(const std::string& path);
    // A picture of the given RGBA pixels; null when the size is outside the limits or disagrees with the bytes.
    static std::shared_ptr<HostImage> WithPixels(uint32_t width, uint32_t height, std::vector<uint8_t> rgba, double scale = 1);

    uint32_t width() const { return m_Width; }
    uint32_t height() const { return m_Height; }
    double scale() const { return m_Scale; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }
    // The picture as PNG bytes; empty when encoding fails.
    std::vector<uint8_t> PNGRepresentation() const;

private:
    HostImage(uint32_t width, uint32_t height, std::vector<uint8_t> pixels, double scale)
        : m_Width(width), m_Height(height), m_Scale(scale), m_Pixels(std::move(pixels))
    {
    }

    uint32_t m_Width;
    uint32_t m_Height;
    double m_Scale;
    std::vector<uint8_t> m_Pixels;
};

// Whether a picture of that size keeps the limits.
bool HostImageSizeAllowed(uint64_t width, uint64_t height);
// The sides a PNG's header gives (signature and header chunk checked, nothing decoded); false when the bytes do
// not start as a PNG does.
bool ReadPNGHeaderSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
} // namespace host

#include "Platform/Host/HostImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace host
{
bool HostImageSizeAllowed(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width <= HostImage::kMaxSide && height <= HostImage::kMaxSide &&
           width * height <= HostImage::kMaxPixels;
}

bool ReadPNGHeaderSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    // The signature, then the first chunk: its length (13), "IHDR", and the two sides, big-endian.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static const uint8_t kHeaderChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const size_t kSidesEnd = sizeof(kSignature) + sizeof(kHeaderChunk) + 8;
    if (data == nullptr || size < kSidesEnd || memcmp(data, kSignature, sizeof(kSignature)) != 0 ||
        memcmp(data + sizeof(kSignature), kHeaderChunk, sizeof(kHeaderChunk)) != 0)
        return false;
    const auto bigEndian = [](const uint8_t* p) {
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
    };
    width = bigEndian(data + 16);
    height = bigEndian(data + 20);
    return true;
}

std::shared_ptr<HostImage> HostImage::WithPNGData(const uint8_t* data, size_t size)
{
    // The header is read here before the decoder sees the bytes: no decoding starts for a picture the limits refuse.
    uint32_t headerWidth = 0, headerHeight = 0;
    if (!ReadPNGHeaderSize(data, size, headerWidth, headerHeight) || !HostImageSizeAllowed(headerWidth, headerHeight))
        return nullptr;
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    if (image.width != headerWidth || image.height != headerHeight || !HostImageSizeAllowed(image.width, image.height))
    {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(static_cast<size_t>(PNG_IMAGE_SIZE(image)));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&image);
        return nullptr;
    }
    return std::shared_ptr<HostImage>(new HostImage(image.width, image.height, std::move(pixels), 1));
}

std::shared_ptr<HostImage> HostImage::WithContentsOfFile(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::vector<uint8_t> bytes;
    bool ok = fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? ftell(file) : -1;
    ok = ok && length > 0 && static_cast<uint64_t>(length) <= kMaxFileBytes && fseek(file, 0, SEEK_SET) == 0;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(length));
        ok = fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    fclose(file);
    return ok ? WithPNGData(bytes.data(), bytes.size()) : nullptr;
}

std::shared_ptr<HostImage> HostImage::WithPixels(uint32_t width, uint32_t height, std::vector<uint8_t> rgba, double scale)
{
    if (!HostImageSizeAllowed(width, height) || rgba.size() != uint64_t{width} * height * 4)
        return nullptr;
    return std::shared_ptr<HostImage>(new HostImage(width, height, std::move(rgba), scale));
}

std::vector<uint8_t> HostImage::PNGRepresentation() const
{
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = m_Width;
    image.height = m_Height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_Pixels.data(), 0, nullptr) || size == 0)
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_Pixels.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}
} // namespace host

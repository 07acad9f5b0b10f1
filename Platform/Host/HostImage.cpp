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

std::shared_ptr<HostImage> HostImage::WithPNGData(const uint8_t* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    if (!HostImageSizeAllowed(image.width, image.height))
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

// libFuzzer target over the host's image record: PNG bytes from outside (player photos, achievement
// images, launch pictures). The host's own header reader and size checks decide what reaches the decoder;
// the target drives them directly and through the record, which must keep the limits and hold exactly its
// pixels, and a picture made from pixels whose count the header gave must agree with it. The decoding itself
// is the system's PNG library (not built with coverage): what is ours is the wrapping, so a decoded picture is
// also written back as PNG and read again (it must come back pixel for pixel), and small inputs are read from
// a file as launch pictures are.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/HostImage.h"

namespace
{
std::string s_FilePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code ignored;
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    s_FilePath = (folder / ("orvel-host-image-fuzz-" + std::to_string(getpid()) + ".png")).string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0;
    const bool header = host::ReadPNGHeaderSize(data, size, width, height);
    const bool allowed = header && host::HostImageSizeAllowed(width, height);
    // Pixels of the header's size (small ones only, to keep the run fast), one byte short and exact.
    if (allowed && uint64_t{width} * height <= 4096)
    {
        std::vector<uint8_t> rgba(size_t{width} * height * 4, 0x7F);
        if (host::HostImage::WithPixels(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end() - 1)) != nullptr)
            abort();
        if (host::HostImage::WithPixels(width, height, rgba) == nullptr)
            abort();
    }
    std::shared_ptr<host::HostImage> image = host::HostImage::WithPNGData(data, size);
    // Through a file only what decodes, and every 16th input that does not (writing a file costs more than a decode).
    if (size <= 4096 && (image != nullptr || (size > 0 && data[size - 1] % 16 == 0)))
    {
        {
            std::ofstream file(s_FilePath, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        std::shared_ptr<host::HostImage> fromFile = host::HostImage::WithContentsOfFile(s_FilePath);
        if (size > 0 && (fromFile == nullptr) != (image == nullptr))
            abort();
        if (fromFile != nullptr && fromFile->pixels() != image->pixels())
            abort();
    }
    if (image == nullptr)
        return 0;
    // Only what the header reader accepted is decoded, at the size the header gave.
    if (!allowed || image->width() != width || image->height() != height ||
        !host::HostImageSizeAllowed(image->width(), image->height()) ||
        image->pixels().size() != uint64_t{image->width()} * image->height() * 4)
        abort();
    if (uint64_t{width} * height <= 4096)
    {
        const std::vector<uint8_t> png = image->PNGRepresentation();
        std::shared_ptr<host::HostImage> again = host::HostImage::WithPNGData(png.data(), png.size());
        if (again == nullptr || again->width() != width || again->height() != height || again->pixels() != image->pixels())
            abort();
    }
    return 0;
}

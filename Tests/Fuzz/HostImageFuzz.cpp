// libFuzzer target over the host's image record: PNG bytes from outside (player photos, achievement
// images, launch pictures). The host's own header reader and size checks decide what reaches the decoder;
// the target drives them directly and through the record, which must keep the limits and hold exactly its
// pixels, and a picture made from pixels whose count the header gave must agree with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/Host/HostImage.h"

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
    if (image == nullptr)
        return 0;
    // Only what the header reader accepted is decoded, at the size the header gave.
    if (!allowed || image->width() != width || image->height() != height ||
        !host::HostImageSizeAllowed(image->width(), image->height()) ||
        image->pixels().size() != uint64_t{image->width()} * image->height() * 4)
        abort();
    return 0;
}

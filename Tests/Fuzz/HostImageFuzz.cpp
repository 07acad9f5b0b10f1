// libFuzzer target over the host's image record: PNG bytes from outside (player photos, achievement
// images, launch pictures). A decoded picture must keep the limits and hold exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Host/HostImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::shared_ptr<host::HostImage> image = host::HostImage::WithPNGData(data, size);
    if (image == nullptr)
        return 0;
    if (!host::HostImageSizeAllowed(image->width(), image->height()) ||
        image->pixels().size() != uint64_t{image->width()} * image->height() * 4)
        abort();
    return 0;
}

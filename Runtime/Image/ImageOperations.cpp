#include "Runtime/Image/ImageOperations.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Image/BlitPixels.h"
#include "Runtime/Image/Blitter.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const PixelFormatDescriptor gClearColorFormat = MakePixelFormatDescriptor(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);

template <int Bytes>
void FillMasked(const ImageRef& image, uint32_t bits, uint32_t writeMask)
{
    for (int32_t y = 0; y < image.height; ++y)
    {
        uint8_t* p = image.GetRow(y);
        for (int32_t x = 0; x < image.width; ++x, p += Bytes)
            StorePixel<Bytes>(p, (bits & writeMask) | (LoadPixel<Bytes>(p) & ~writeMask));
    }
}
} // namespace

const PixelFormatDescriptor& GetClearColorFormat()
{
    return gClearColorFormat;
}

void ClearImageRef(const ImageRef& image, uint32_t color, uint32_t selection)
{
    if (!image.format.IsInteger())
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    const int bytes = image.format.GetBytesPerPixel();
    if (image.IsEmpty() || bytes < 1 || bytes > 4)
        return;
    const PixelFormatDescriptor& format = image.format;
    const uint32_t writeMask =
        ((selection & kClearImageColor) ? format.redMask | format.greenMask | format.blueMask : 0) |
        ((selection & kClearImageAlpha) ? format.alphaMask : 0);

    // The colour in the image's layout, by the blitter's general conversion of one pixel.
    Blitter blitter;
    SetupBlitter(blitter, format, GetClearColorFormat(), kBlitOpConvert);
    uint8_t converted[4] = {};
    const BlitSpan span = {converted, &color, nullptr, 1, 0, 0, 0, 1};
    blitter.span(blitter, span);
    const uint32_t bits = LoadPixelOfSize(converted, bytes);

    switch (bytes)
    {
    case 1:
        FillMasked<1>(image, bits, writeMask);
        break;
    case 2:
        FillMasked<2>(image, bits, writeMask);
        break;
    case 3:
        FillMasked<3>(image, bits, writeMask);
        break;
    default:
        FillMasked<4>(image, bits, writeMask);
        break;
    }
}

void FlipImageRefY(const ImageRef& image)
{
    if (image.IsEmpty())
        return;
    const int pixelSize = image.format.GetBytesPerPixel();
    if (image.format.IsInteger() && (pixelSize < 1 || pixelSize > 4))
        return; // an integer layout of another size is left as it is
    if (pixelSize < 1)
        return;
    const size_t rowLength = static_cast<size_t>(image.width) * pixelSize;
    if (static_cast<int64_t>(image.rowBytes) * (image.height - 1) <= 0)
        return;
    uint8_t* top = image.GetRow(0);
    uint8_t* bottom = image.GetRow(image.height - 1);
    uint8_t buffer[256];
    while (top < bottom)
    {
        for (size_t done = 0; done < rowLength; done += sizeof(buffer))
        {
            const size_t chunk = std::min(sizeof(buffer), rowLength - done);
            std::memcpy(buffer, top + done, chunk);
            std::memcpy(top + done, bottom + done, chunk);
            std::memcpy(bottom + done, buffer, chunk);
        }
        top += image.rowBytes;
        bottom -= image.rowBytes;
    }
}

bool IntersectRectInt(RectInt& result, const RectInt& a, const RectInt& b)
{
    // 64-bit sums: positions and sizes may come from scripts.
    const int64_t aRight = static_cast<int64_t>(a.x) + a.width;
    const int64_t aBottom = static_cast<int64_t>(a.y) + a.height;
    const int64_t bRight = static_cast<int64_t>(b.x) + b.width;
    const int64_t bBottom = static_cast<int64_t>(b.y) + b.height;
    if (!(aRight > b.x && aBottom > b.y && a.x <= bRight - 1 && a.y <= bBottom - 1))
        return false;
    result.x = std::max(a.x, b.x);
    result.y = std::max(a.y, b.y);
    const int64_t right = std::min(aRight, bRight) - 1;
    const int64_t bottom = std::min(aBottom, bBottom) - 1;
    if (right < result.x || bottom < result.y)
        return false;
    result.width = static_cast<int32_t>(right + 1 - result.x);
    result.height = static_cast<int32_t>(bottom + 1 - result.y);
    return true;
}

void BlitImageRefAt(const ImageRef& dst, int32_t x, int32_t y, const ImageRef& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    RectInt r;
    if (!IntersectRectInt(r, RectInt{0, 0, dst.width, dst.height}, RectInt{x, y, src.width, src.height}))
        return;
    const ImageRef dstView(r.width, r.height, dst.rowBytes, dst.format,
                           dst.GetRow(r.y) + static_cast<int64_t>(r.x) * dst.format.GetBytesPerPixel());
    const ImageRef srcView(r.width, r.height, src.rowBytes, src.format,
                           src.GetRow(static_cast<int32_t>(static_cast<int64_t>(r.y) - y)) +
                               (static_cast<int64_t>(r.x) - x) * src.format.GetBytesPerPixel());
    BlitImageRef(dstView, srcView, kBlitNoScale);
}

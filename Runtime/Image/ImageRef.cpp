#include "Runtime/Image/ImageRef.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/FloatBlitter.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

ScratchImage::ScratchImage(int32_t inWidth, int32_t inHeight, const PixelFormatDescriptor& inFormat)
    : ImageRef(inWidth, inHeight, 0, inFormat, nullptr)
{
    const int64_t pixelSize = inFormat.GetBytesPerPixel();
    if (inWidth <= 0 || inHeight <= 0 || pixelSize <= 0)
        return;
    const int64_t rowBytes64 = static_cast<int64_t>(inWidth) * pixelSize;
    if (rowBytes64 > INT32_MAX)
        return;
    rowBytes = static_cast<int32_t>(rowBytes64);
    pixels = ORVEL_MALLOC_NULL(kMemTexture, static_cast<size_t>(rowBytes64 * inHeight + pixelSize));
}

ScratchImage::~ScratchImage()
{
    if (pixels != nullptr)
        ORVEL_FREE(kMemTexture, pixels);
}

void BlitImageRef(const ImageRef& dst, const ImageRef& src, BlitMode mode)
{
    GetLuminanceTable();
    if (dst.IsEmpty() || src.IsEmpty())
        return;

    const bool same = dst.format == src.format;
    const bool resized = dst.width != src.width || dst.height != src.height;
    uint32_t op = same ? 0U : static_cast<uint32_t>(kBlitOpConvert);
    if (resized && mode == kBlitPointScale)
        op |= kBlitOpScale;
    else if (resized && mode == kBlitBilinear)
        op |= kBlitOpScale | kBlitOpFilter;

    if (op == 0)
    {
        // A row copy of the overlap; the padding after each row is left alone.
        const size_t bytes = static_cast<size_t>(std::min(src.width, dst.width)) * src.format.GetBytesPerPixel();
        const int32_t rows = std::min(src.height, dst.height);
        for (int32_t row = 0; row < rows; ++row)
            std::memmove(dst.GetRow(row), src.GetRow(row), bytes);
        return;
    }

    if ((op & kBlitOpScale) != 0 &&
        (std::max(src.width, dst.width) > kMaxScaledBlitSize || std::max(src.height, dst.height) > kMaxScaledBlitSize))
    {
        ErrorString("Scaled blits need images smaller than 32768 pixels on each side");
        return;
    }

    if (!dst.format.IsInteger() || !src.format.IsInteger())
    {
        FloatBlitImageRef(dst, src, mode);
        return;
    }

    // Between different layouts a bilinear request is served with point sampling.
    if ((op & kBlitOpConvert) != 0)
        op &= ~static_cast<uint32_t>(kBlitOpFilter);

    Blitter blitter;
    SetupBlitter(blitter, dst.format, src.format, op);
    if (blitter.span == nullptr)
        return; // not an integer layout of 1 to 4 bytes per pixel

    if ((op & kBlitOpScale) != 0)
    {
        ScaledBlitRows(blitter, dst, src);
        return;
    }
    BlitSpan span = {};
    span.count = std::min(src.width, dst.width);
    const int32_t rows = std::min(src.height, dst.height);
    for (int32_t row = 0; row < rows; ++row)
    {
        span.destination = dst.GetRow(row);
        span.sourceRow = src.GetRow(row);
        blitter.span(blitter, span);
    }
}

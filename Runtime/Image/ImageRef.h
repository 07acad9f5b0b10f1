#pragma once
// The image reference the image library works on, its owning scratch form, and the blit entry that
// copies, converts and scales pixels from one image in memory into another.
#include <cstdint>

#include "Runtime/Image/PixelFormatDescriptor.h"

// The scaling request of a blit; any other value behaves as kBlitNoScale.
enum BlitMode
{
    kBlitNoScale = 0,
    kBlitPointScale = 1,
    kBlitBilinear = 2
};

// A view of pixel memory: pixels is the first byte of the first row in memory (the library calls it
// the top row; textures keep their bottom row there, and nothing here flips).
struct ImageRef
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    PixelFormatDescriptor format = {};
    void* pixels = nullptr;

    ImageRef() = default;
    ImageRef(int32_t inWidth, int32_t inHeight, int32_t inRowBytes, const PixelFormatDescriptor& inFormat,
             void* inPixels)
        : width(inWidth), height(inHeight), rowBytes(inRowBytes), format(inFormat), pixels(inPixels)
    {
    }

    // Negative sizes count as empty too, so that no loop runs on them.
    bool IsEmpty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    uint8_t* GetRow(int32_t row) const { return static_cast<uint8_t*>(pixels) + static_cast<int64_t>(row) * rowBytes; }
};

// An ImageRef owning its pixels: width x height pixels plus one spare pixel, contents undefined.
// When the memory cannot be had the scratch image is empty.
class ScratchImage : public ImageRef
{
public:
    ScratchImage(int32_t inWidth, int32_t inHeight, const PixelFormatDescriptor& inFormat);
    ~ScratchImage();
    ScratchImage(const ScratchImage&) = delete;
    ScratchImage& operator=(const ScratchImage&) = delete;
};

// Copies or converts src into dst, scaling when asked and the sizes differ. Without scaling only the
// overlapping top-left region changes. A scaled blit needs every edge below 32768.
void BlitImageRef(const ImageRef& dst, const ImageRef& src, BlitMode mode);

// The largest edge a scaled blit accepts (positions are 16.16 fixed point in signed 32-bit steps).
constexpr int32_t kMaxScaledBlitSize = 32767;

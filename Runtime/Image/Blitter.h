#pragma once
// The blitter behind BlitImageRef: the operation chosen for one blit, the channel parameters and the
// span routine that writes one destination row. Integer layouts of 1 to 4 bytes per pixel only.
#include <cstdint>

#include "Runtime/Image/PixelFormatDescriptor.h"

enum BlitOp : uint32_t
{
    kBlitOpScale = 1,   // source sampled with x and y steps
    kBlitOpConvert = 2, // layouts differ
    kBlitOpFilter = 4   // bilinear
};

// One channel: ((pixel >> right) << left) & mask. A zero mask contributes nothing.
struct BlitChannel
{
    uint32_t left;
    uint32_t right;
    uint32_t mask;
};

// The argument of one span call.
struct BlitSpan
{
    void* destination;
    const void* sourceRow;
    const void* nextSourceRow; // bilinear only
    int32_t count;             // pixels to produce
    uint32_t xStart;           // 16.16 source position of the first pixel (scaled ops)
    uint32_t xStep;            // 16.16 increment per destination pixel (scaled ops)
    uint32_t yFraction;        // 0-65535, weight of the next source row (bilinear)
    int32_t sourceWidth;       // bilinear: the last column is its own right-hand neighbour
};

struct Blitter;
typedef void (*BlitSpanFunc)(const Blitter& blitter, const BlitSpan& span);

struct Blitter
{
    BlitChannel red;
    BlitChannel green;
    BlitChannel blue;
    BlitChannel alpha;
    BlitChannel luminance; // for a destination of the luminance/alpha family
    uint32_t fill;         // ORed into every converted pixel
    PixelFormatDescriptor destination;
    PixelFormatDescriptor source;
    uint32_t op;
    BlitSpanFunc span;
};

enum
{
    kKnownBlitLayoutCount = 8
};

// The eight layouts with dedicated routines (built once, thread-safe): 0 and 1 the 8-bit luminance
// layout, then 3-3-2, 5-6-5, 8-8-8, 1-5-5-5, 4-4-4-4 and 8-8-8-8.
const PixelFormatDescriptor* GetKnownBlitLayouts();
// The first equal entry, or -1.
int FindKnownBlitLayout(const PixelFormatDescriptor& format);

// 256 entries of int(i * 0.114f), int(i * 0.587f), int(i * 0.299f), 0.
typedef uint8_t LuminanceTableEntry[4];
const LuminanceTableEntry* GetLuminanceTable();

void SetupBlitter(Blitter& blitter, const PixelFormatDescriptor& destination, const PixelFormatDescriptor& source,
                  uint32_t op);

// Sampling positions for one axis (source size S, destination size D), 16.16 fixed point.
struct BlitAxis
{
    uint32_t start;
    uint32_t step;
};
BlitAxis PointScaleAxis(int32_t sourceSize, int32_t destinationSize);
BlitAxis BilinearScaleAxis(int32_t sourceSize, int32_t destinationSize);

// Runs a set-up blitter over the destination rows with scaled positions (ops 1, 3 and 5).
struct ImageRef;
void ScaledBlitRows(const Blitter& blitter, const ImageRef& dst, const ImageRef& src);

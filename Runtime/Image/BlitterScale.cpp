// Point and bilinear scaling of integer images: sampling positions, the scaled row loop and the span
// routines that sample.
#include <algorithm>

#include "Runtime/Image/BlitPixels.h"
#include "Runtime/Image/Blitter.h"
#include "Runtime/Image/BlitterKernels.h"
#include "Runtime/Image/ImageRef.h"

namespace
{
// ---- point-sampled copy ----

template <int Bytes>
void PointCopySpan(const Blitter&, const BlitSpan& span)
{
    const uint8_t* src = static_cast<const uint8_t*>(span.sourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const int32_t count = span.count;
    const uint32_t step = span.xStep;
    uint32_t x = span.xStart;
    for (int32_t i = 0; i < count; ++i, x += step)
        std::memcpy(dst + static_cast<size_t>(i) * Bytes, src + static_cast<size_t>(x >> 16) * Bytes, Bytes);
}

// The right-hand neighbour of column k; the last column is its own (its weight is then zero).
inline size_t NextColumn(size_t k, int32_t sourceWidth)
{
    return k + 1 < static_cast<size_t>(sourceWidth) ? k + 1 : k;
}

// The four source pixels around a sample: p00 and p01 from the source row, p10 and p11 from the next.
struct Quad
{
    uint32_t p00, p01, p10, p11;
};

template <int Bytes>
inline Quad LoadQuad(const uint8_t* row0, const uint8_t* row1, size_t k0, int32_t sourceWidth)
{
    const size_t k1 = NextColumn(k0, sourceWidth);
    return Quad{LoadPixel<Bytes>(row0 + k0 * Bytes), LoadPixel<Bytes>(row0 + k1 * Bytes),
                LoadPixel<Bytes>(row1 + k0 * Bytes), LoadPixel<Bytes>(row1 + k1 * Bytes)};
}

// ---- general bilinear kernel: every channel through an 8-bit window with its top bit at bit 7 ----

template <int Bytes>
void GeneralBilinearSpan(const Blitter& b, const BlitSpan& span)
{
    const uint8_t* row0 = static_cast<const uint8_t*>(span.sourceRow);
    const uint8_t* row1 = static_cast<const uint8_t*>(span.nextSourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const BlitChannel channels[4] = {b.red, b.green, b.blue, b.alpha};
    const uint32_t fy = span.yFraction;
    const int32_t count = span.count, sourceWidth = span.sourceWidth;
    const uint32_t step = span.xStep;
    uint32_t x = span.xStart;
    for (int32_t i = 0; i < count; ++i, x += step)
    {
        const Quad q = LoadQuad<Bytes>(row0, row1, x >> 16, sourceWidth);
        const uint32_t fx = x & 0xFFFF;
        uint32_t out = 0;
        for (const BlitChannel& c : channels)
        {
            if (c.mask == 0)
                continue;
            auto window = [&c](uint32_t p) { return ((p >> c.right) << c.left) & 0xFF; };
            const uint32_t top = (window(q.p00) * (0x10000 - fx) + window(q.p01) * fx) >> 16;
            const uint32_t bottom = (window(q.p10) * (0x10000 - fx) + window(q.p11) * fx) >> 16;
            const uint32_t v = (top * (0x10000 - fy) + bottom * fy) >> 16;
            out |= ((v >> c.left) << c.right) & c.mask;
        }
        StorePixel<Bytes>(dst + static_cast<size_t>(i) * Bytes, out);
    }
}

// ---- dedicated bilinear kernels of the known layouts, with weights of WeightBits bits ----

constexpr int LowestBit(uint32_t mask)
{
    int bit = 0;
    while (bit < 31 && (mask & (1U << bit)) == 0)
        ++bit;
    return bit;
}

template <uint32_t Mask, int WeightBits>
inline uint32_t FilterChannel(const Quad& q, uint32_t wx, uint32_t wy)
{
    constexpr int shift = LowestBit(Mask);
    constexpr uint32_t w = 1U << WeightBits;
    const uint32_t t = (((q.p00 & Mask) >> shift) * (w - wx) + ((q.p01 & Mask) >> shift) * wx) >> WeightBits;
    const uint32_t b = (((q.p10 & Mask) >> shift) * (w - wx) + ((q.p11 & Mask) >> shift) * wx) >> WeightBits;
    return (((t * (w - wy) + b * wy) >> WeightBits) << shift) & Mask;
}

// 5-6-5, 1-5-5-5 and 4-4-4-4: each channel on its own. KeepAlphaBit: the alpha bit of the upper-left
// source pixel is copied, never blended.
template <int WeightBits, uint32_t R, uint32_t G, uint32_t B, uint32_t A, uint32_t KeepAlphaBit>
void SmallBilinearSpan(const Blitter&, const BlitSpan& span)
{
    const uint8_t* row0 = static_cast<const uint8_t*>(span.sourceRow);
    const uint8_t* row1 = static_cast<const uint8_t*>(span.nextSourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const uint32_t wy = span.yFraction >> (16 - WeightBits);
    const int32_t count = span.count, sourceWidth = span.sourceWidth;
    const uint32_t step = span.xStep;
    uint32_t x = span.xStart;
    for (int32_t i = 0; i < count; ++i, x += step)
    {
        const Quad q = LoadQuad<2>(row0, row1, x >> 16, sourceWidth);
        const uint32_t wx = (x >> (16 - WeightBits)) & ((1U << WeightBits) - 1);
        uint32_t out = FilterChannel<R, WeightBits>(q, wx, wy) | FilterChannel<G, WeightBits>(q, wx, wy) |
                       FilterChannel<B, WeightBits>(q, wx, wy);
        if constexpr (A != 0)
            out |= FilterChannel<A, WeightBits>(q, wx, wy);
        out |= q.p00 & KeepAlphaBit;
        StorePixel<2>(dst + static_cast<size_t>(i) * 2, out);
    }
}

// 8-8-8 and 8-8-8-8: two channels per multiply (lanes 16 bits apart; a lane's sum stays below 65536).
inline uint32_t LerpLanes(uint32_t a, uint32_t b, uint32_t w)
{
    return ((a * (256 - w) + b * w) >> 8) & 0x00FF00FF;
}

inline uint32_t ByteBilinearPixel(const Quad& q, uint32_t wx, uint32_t wy)
{
    const uint32_t rb = LerpLanes(LerpLanes(q.p00 & 0x00FF00FF, q.p01 & 0x00FF00FF, wx),
                                  LerpLanes(q.p10 & 0x00FF00FF, q.p11 & 0x00FF00FF, wx), wy);
    const uint32_t ag = LerpLanes(LerpLanes((q.p00 >> 8) & 0x00FF00FF, (q.p01 >> 8) & 0x00FF00FF, wx),
                                  LerpLanes((q.p10 >> 8) & 0x00FF00FF, (q.p11 >> 8) & 0x00FF00FF, wx), wy);
    return rb | (ag << 8);
}

// 8-8-8-8 with all four channels of a pixel pair in one vector: the same formula, 16-bit lanes.
typedef uint8_t ByteVector8 __attribute__((vector_size(8)));
typedef uint16_t WordVector8 __attribute__((vector_size(16)));
typedef uint16_t WordVector4 __attribute__((vector_size(8)));
typedef uint8_t ByteVector4 __attribute__((vector_size(4)));

inline WordVector4 LerpPair(const uint8_t* pair, WordVector8 weights)
{
    ByteVector8 bytes;
    std::memcpy(&bytes, pair, 8);
    const WordVector8 products = __builtin_convertvector(bytes, WordVector8) * weights;
    const WordVector4 left = __builtin_shufflevector(products, products, 0, 1, 2, 3);
    const WordVector4 right = __builtin_shufflevector(products, products, 4, 5, 6, 7);
    return (left + right) >> 8;
}

template <int Bytes>
void ByteBilinearSpan(const Blitter&, const BlitSpan& span)
{
    const uint8_t* row0 = static_cast<const uint8_t*>(span.sourceRow);
    const uint8_t* row1 = static_cast<const uint8_t*>(span.nextSourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const uint32_t wy = span.yFraction >> 8;
    const int32_t count = span.count, sourceWidth = span.sourceWidth;
    const uint32_t step = span.xStep;
    uint32_t x = span.xStart;
    for (int32_t i = 0; i < count; ++i, x += step)
    {
        const size_t k0 = x >> 16;
        const uint32_t wx = (x >> 8) & 255;
        if constexpr (Bytes == 4)
        {
            if (k0 + 1 < static_cast<size_t>(sourceWidth))
            {
                const uint16_t a = static_cast<uint16_t>(256 - wx), b = static_cast<uint16_t>(wx);
                const WordVector8 weights = {a, a, a, a, b, b, b, b};
                const WordVector4 top = LerpPair(row0 + k0 * 4, weights);
                const WordVector4 bottom = LerpPair(row1 + k0 * 4, weights);
                const WordVector4 v = (top * static_cast<uint16_t>(256 - wy) + bottom * static_cast<uint16_t>(wy)) >> 8;
                const ByteVector4 out = __builtin_convertvector(v, ByteVector4);
                std::memcpy(dst + static_cast<size_t>(i) * 4, &out, 4);
                continue;
            }
        }
        StorePixel<Bytes>(dst + static_cast<size_t>(i) * Bytes,
                          ByteBilinearPixel(LoadQuad<Bytes>(row0, row1, k0, sourceWidth), wx, wy));
    }
}
} // namespace

BlitSpanFunc GetPointCopySpan(int bytesPerPixel)
{
    static const BlitSpanFunc spans[4] = {&PointCopySpan<1>, &PointCopySpan<2>, &PointCopySpan<3>, &PointCopySpan<4>};
    return bytesPerPixel >= 1 && bytesPerPixel <= 4 ? spans[bytesPerPixel - 1] : nullptr;
}

BlitSpanFunc GetGeneralBilinearSpan(int bytesPerPixel)
{
    static const BlitSpanFunc spans[4] = {&GeneralBilinearSpan<1>, &GeneralBilinearSpan<2>, &GeneralBilinearSpan<3>,
                                          &GeneralBilinearSpan<4>};
    return bytesPerPixel >= 1 && bytesPerPixel <= 4 ? spans[bytesPerPixel - 1] : nullptr;
}

BlitSpanFunc GetDedicatedBilinearSpan(int knownLayoutIndex)
{
    switch (knownLayoutIndex)
    {
    case 3: // 5-6-5
        return &SmallBilinearSpan<5, 0xF800, 0x07E0, 0x001F, 0, 0>;
    case 4: // 8-8-8
        return &ByteBilinearSpan<3>;
    case 5: // 1-5-5-5
        return &SmallBilinearSpan<5, 0x7C00, 0x03E0, 0x001F, 0, 0x8000>;
    case 6: // 4-4-4-4
        return &SmallBilinearSpan<4, 0x0F00, 0x00F0, 0x000F, 0xF000, 0>;
    case 7: // 8-8-8-8
        return &ByteBilinearSpan<4>;
    default:
        return nullptr;
    }
}

BlitAxis PointScaleAxis(int32_t sourceSize, int32_t destinationSize)
{
    if (destinationSize < 1)
        return BlitAxis{0, 0};
    const uint32_t step = static_cast<uint32_t>((sourceSize << 16) / destinationSize);
    return BlitAxis{step >> 1, step};
}

BlitAxis BilinearScaleAxis(int32_t sourceSize, int32_t destinationSize)
{
    if (destinationSize < 1)
        return BlitAxis{0, 0};
    if (destinationSize < sourceSize) // shrinking centres the footprint
    {
        const uint32_t step = static_cast<uint32_t>((sourceSize << 16) / destinationSize);
        return BlitAxis{(step >> 1) - 0x8000, step};
    }
    // Enlarging maps the first and last destination pixels onto the first and last source pixels.
    const int32_t intervals = destinationSize > 1 ? destinationSize - 1 : 1;
    return BlitAxis{0, static_cast<uint32_t>(((sourceSize << 16) - 0x10000) / intervals)};
}

void ScaledBlitRows(const Blitter& blitter, const ImageRef& dst, const ImageRef& src)
{
    if (blitter.span == nullptr || dst.height < 1)
        return;
    const bool filter = (blitter.op & kBlitOpFilter) != 0;
    const BlitAxis xs = filter ? BilinearScaleAxis(src.width, dst.width) : PointScaleAxis(src.width, dst.width);
    const BlitAxis ys = filter ? BilinearScaleAxis(src.height, dst.height) : PointScaleAxis(src.height, dst.height);
    uint32_t y = ys.start;
    for (int32_t j = 0; j < dst.height; ++j, y += ys.step)
    {
        const int32_t row = std::min(static_cast<int32_t>(y >> 16), src.height - 1);
        const uint8_t* sourceRow = src.GetRow(row);
        const uint8_t* nextRow = row + 1 < src.height ? src.GetRow(row + 1) : sourceRow;
        const BlitSpan span = {dst.GetRow(j), sourceRow, nextRow, dst.width, xs.start, xs.step, y & 0xFFFF, src.width};
        blitter.span(blitter, span);
    }
}

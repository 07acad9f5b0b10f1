#include "Runtime/Image/Blitter.h"

#include <array>
#include <utility>

#include "Runtime/Image/BlitPixels.h"
#include "Runtime/Image/BlitterKernels.h"

namespace
{
// ---- the known layouts ----

struct KnownLayout
{
    int bits;
    uint32_t r, g, b, a;
};

// Indices 2-7 of the known layouts; the dedicated routines are built from these masks.
constexpr KnownLayout kKnown[kKnownBlitLayoutCount] = {
    {8, 0, 0, 0xFF, 0},
    {8, 0, 0, 0xFF, 0},
    {8, 0xE0, 0x1C, 0x03, 0},
    {16, 0xF800, 0x07E0, 0x001F, 0},
    {24, 0xFF0000, 0xFF00, 0xFF, 0},
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
};

struct KnownLayouts
{
    PixelFormatDescriptor table[kKnownBlitLayoutCount];

    KnownLayouts()
    {
        for (int i = 0; i < kKnownBlitLayoutCount; ++i)
            table[i] = MakePixelFormatDescriptor(kKnown[i].bits, kKnown[i].r, kKnown[i].g, kKnown[i].b, kKnown[i].a);
        // The 8-bit luminance layout belongs to the luminance/alpha family, not the colour family.
        table[0].flags = table[1].flags = kPixelFormatInteger | kPixelFormatLuminanceAlpha | 8;
    }
};

struct LuminanceTable
{
    LuminanceTableEntry entries[256];

    LuminanceTable()
    {
        for (int i = 0; i < 256; ++i)
        {
            const float value = static_cast<float>(i);
            entries[i][0] = static_cast<uint8_t>(static_cast<int>(value * 0.114F));
            entries[i][1] = static_cast<uint8_t>(static_cast<int>(value * 0.587F));
            entries[i][2] = static_cast<uint8_t>(static_cast<int>(value * 0.299F));
            entries[i][3] = 0;
        }
    }
};

// ---- channel parameters ----

constexpr int TopBit(uint32_t mask)
{
    int top = -1;
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (1U << bit))
            top = bit;
    return top;
}

// A channel moved so that its top bit lands on the destination's: narrowing keeps the top bits,
// widening fills the new low bits with zeros.
constexpr BlitChannel AlignChannel(uint32_t sourceMask, uint32_t destinationMask)
{
    if (sourceMask == 0 || destinationMask == 0)
        return BlitChannel{0, 0, 0};
    const int shift = TopBit(destinationMask) - TopBit(sourceMask);
    const uint32_t left = shift >= 1 ? static_cast<uint32_t>(shift) : 0;
    const uint32_t right = shift >= 1 ? 0 : static_cast<uint32_t>(-shift);
    return BlitChannel{left, right, destinationMask & ((sourceMask >> right) << left)};
}

// A colour channel brought to an 8-bit value with its top bit at bit 7 (luminance destinations).
constexpr BlitChannel AlignChannelTo8Bits(uint32_t sourceMask)
{
    if (sourceMask == 0)
        return BlitChannel{0, 0, 0};
    const int shift = 7 - TopBit(sourceMask);
    const uint32_t left = shift >= 1 ? static_cast<uint32_t>(shift) : 0;
    const uint32_t right = shift >= 1 ? 0 : static_cast<uint32_t>(-shift);
    return BlitChannel{left, right, ((sourceMask >> right) << left) & 0xFF};
}

// The 0-254 luminance sum placed into the destination's luminance mask.
BlitChannel AlignLuminance(uint32_t luminanceMask)
{
    const int n = HighestBit(luminanceMask) + 1;
    const uint32_t left = n - 8 >= 1 ? static_cast<uint32_t>(n - 8) : 0;
    const uint32_t right = n - 8 >= 1 ? 0 : static_cast<uint32_t>(8 - n);
    return BlitChannel{left, right, luminanceMask & ((0xFFU >> right) << left)};
}

void SetupGeneralChannels(Blitter& b, const PixelFormatDescriptor& dst, const PixelFormatDescriptor& src)
{
    const bool sourceLuminance = src.IsLuminanceAlpha();
    const uint32_t sr = sourceLuminance ? src.blueMask : src.redMask;
    const uint32_t sg = sourceLuminance ? src.blueMask : src.greenMask;
    const uint32_t sb = src.blueMask;
    if (dst.IsLuminanceAlpha())
    {
        b.red = AlignChannelTo8Bits(sr);
        b.green = AlignChannelTo8Bits(sg);
        b.blue = AlignChannelTo8Bits(sb);
        b.luminance = dst.blueMask != 0 ? AlignLuminance(dst.blueMask) : BlitChannel{0, 0, 0};
    }
    else
    {
        b.red = AlignChannel(sr, dst.redMask);
        b.green = AlignChannel(sg, dst.greenMask);
        b.blue = AlignChannel(sb, dst.blueMask);
    }
    b.alpha = AlignChannel(src.alphaMask, dst.alphaMask);
    b.fill = src.alphaMask == 0 ? dst.alphaMask : 0;
}

// ---- general conversion spans ----

// The blitter's channels copied into locals: the destination pointer may alias anything, so values
// read through the blitter would be read again after every store.
struct GeneralChannels
{
    BlitChannel red, green, blue, alpha, luminance;
    uint32_t fill;
};

template <bool Luminance>
inline uint32_t ConvertGeneral(const GeneralChannels& c, const LuminanceTableEntry* table, uint32_t p)
{
    const uint32_t alpha = ChannelBits(p, c.alpha.right, c.alpha.left, c.alpha.mask);
    if constexpr (Luminance)
    {
        const uint32_t r8 = ChannelBits(p, c.red.right, c.red.left, c.red.mask);
        const uint32_t g8 = ChannelBits(p, c.green.right, c.green.left, c.green.mask);
        const uint32_t b8 = ChannelBits(p, c.blue.right, c.blue.left, c.blue.mask);
        const uint32_t sum = table[r8][2] + table[g8][1] + table[b8][0];
        return ChannelBits(sum, c.luminance.right, c.luminance.left, c.luminance.mask) | alpha | c.fill;
    }
    else
        return ChannelBits(p, c.red.right, c.red.left, c.red.mask) |
               ChannelBits(p, c.green.right, c.green.left, c.green.mask) |
               ChannelBits(p, c.blue.right, c.blue.left, c.blue.mask) | alpha | c.fill;
}

template <int SourceBytes, int DestinationBytes, bool Luminance, bool Scaled>
void GeneralSpan(const Blitter& b, const BlitSpan& span)
{
    const GeneralChannels channels = {b.red, b.green, b.blue, b.alpha, b.luminance, b.fill};
    const LuminanceTableEntry* table = GetLuminanceTable();
    const uint8_t* src = static_cast<const uint8_t*>(span.sourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const int32_t count = span.count;
    const uint32_t step = span.xStep;
    uint32_t x = span.xStart;
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t index = Scaled ? (x >> 16) : static_cast<size_t>(i);
        const uint32_t p = LoadPixel<SourceBytes>(src + index * SourceBytes);
        StorePixel<DestinationBytes>(dst + static_cast<size_t>(i) * DestinationBytes,
                                     ConvertGeneral<Luminance>(channels, table, p));
        x += step;
    }
}

// [source bytes - 1][destination bytes - 1][luminance][scaled]
template <size_t... I>
constexpr auto MakeGeneralSpans(std::index_sequence<I...>)
{
    return std::array<BlitSpanFunc, sizeof...(I)>{
        &GeneralSpan<(I >> 4) + 1, ((I >> 2) & 3) + 1, ((I >> 1) & 1) != 0, (I & 1) != 0>...};
}
const std::array<BlitSpanFunc, 64> kGeneralSpans = MakeGeneralSpans(std::make_index_sequence<64>());

BlitSpanFunc GetGeneralSpan(int sourceBytes, int destinationBytes, bool luminance, bool scaled)
{
    return kGeneralSpans[static_cast<size_t>(((sourceBytes - 1) << 4) | ((destinationBytes - 1) << 2) |
                                             (luminance ? 2 : 0) | (scaled ? 1 : 0))];
}

// ---- dedicated conversion spans between the known layouts 2-7 ----

constexpr int KnownBytes(int index)
{
    return kKnown[index].bits / 8;
}

template <int S, int D>
inline uint32_t ConvertKnown(uint32_t p)
{
    constexpr KnownLayout s = kKnown[S];
    constexpr KnownLayout d = kKnown[D];
    constexpr BlitChannel r = AlignChannel(s.r, d.r);
    constexpr BlitChannel g = AlignChannel(s.g, d.g);
    constexpr BlitChannel bl = AlignChannel(s.b, d.b);
    constexpr BlitChannel a = AlignChannel(s.a, d.a);
    constexpr uint32_t fill = s.a == 0 ? d.a : 0;
    uint32_t out = ChannelBits(p, r.right, r.left, r.mask) | ChannelBits(p, g.right, g.left, g.mask) |
                   ChannelBits(p, bl.right, bl.left, bl.mask) | fill;
    // Three pairs widen alpha by repeating its bits instead of filling zeros.
    if constexpr (S == 5 && D == 6)
        out |= (p & 0x8000) ? 0xF000U : 0U;
    else if constexpr (S == 5 && D == 7)
        out |= (p & 0x8000) ? 0xFF000000U : 0U;
    else if constexpr (S == 6 && D == 7)
        out |= (((p >> 12) & 0xF) * 0x11U) << 24;
    else
        out |= ChannelBits(p, a.right, a.left, a.mask);
    return out;
}

template <int S, int D, bool Scaled>
void KnownSpan(const Blitter&, const BlitSpan& span)
{
    constexpr int sourceBytes = KnownBytes(S);
    constexpr int destinationBytes = KnownBytes(D);
    const uint8_t* src = static_cast<const uint8_t*>(span.sourceRow);
    uint8_t* dst = static_cast<uint8_t*>(span.destination);
    const int32_t count = span.count;
    if constexpr (Scaled)
    {
        const uint32_t step = span.xStep;
        uint32_t x = span.xStart;
        for (int32_t i = 0; i < count; ++i, x += step)
            StorePixel<destinationBytes>(dst + static_cast<size_t>(i) * destinationBytes,
                                         ConvertKnown<S, D>(LoadPixel<sourceBytes>(src + (x >> 16) * sourceBytes)));
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            StorePixel<destinationBytes>(
                dst + static_cast<size_t>(i) * destinationBytes,
                ConvertKnown<S, D>(LoadPixel<sourceBytes>(src + static_cast<size_t>(i) * sourceBytes)));
    }
}

// [source index - 2][destination index - 2][scaled]; the diagonal stays empty.
template <size_t I>
constexpr BlitSpanFunc KnownSpanAt()
{
    constexpr int s = static_cast<int>(I / 12) + 2;
    constexpr int d = static_cast<int>((I / 2) % 6) + 2;
    if constexpr (s == d)
        return nullptr;
    else
        return &KnownSpan<s, d, (I & 1) != 0>;
}

template <size_t... I>
constexpr auto MakeKnownSpans(std::index_sequence<I...>)
{
    return std::array<BlitSpanFunc, sizeof...(I)>{KnownSpanAt<I>()...};
}

const std::array<BlitSpanFunc, 72> kKnownSpans = MakeKnownSpans(std::make_index_sequence<72>());
} // namespace

const PixelFormatDescriptor* GetKnownBlitLayouts()
{
    static const KnownLayouts layouts;
    return layouts.table;
}

int FindKnownBlitLayout(const PixelFormatDescriptor& format)
{
    const PixelFormatDescriptor* layouts = GetKnownBlitLayouts();
    for (int i = 0; i < kKnownBlitLayoutCount; ++i)
        if (layouts[i] == format)
            return i;
    return -1;
}

const LuminanceTableEntry* GetLuminanceTable()
{
    static const LuminanceTable table;
    return table.entries;
}

void SetupBlitter(Blitter& blitter, const PixelFormatDescriptor& destination, const PixelFormatDescriptor& source,
                  uint32_t op)
{
    blitter = Blitter{};
    blitter.op = op;
    blitter.destination = destination;
    blitter.source = source;
    const int sourceBytes = source.GetBytesPerPixel();
    const int destinationBytes = destination.GetBytesPerPixel();
    if (!source.IsInteger() || !destination.IsInteger() || sourceBytes < 1 || sourceBytes > 4 || destinationBytes < 1 ||
        destinationBytes > 4)
        return; // integer layouts of at most 32 bits only

    const int sourceIndex = FindKnownBlitLayout(source);
    const int destinationIndex = FindKnownBlitLayout(destination);
    switch (op)
    {
    case kBlitOpScale:
        blitter.span = GetPointCopySpan(sourceBytes);
        break;
    case kBlitOpConvert:
    case kBlitOpConvert | kBlitOpScale: {
        const bool scaled = (op & kBlitOpScale) != 0;
        if (sourceIndex >= 2 && destinationIndex >= 2)
            blitter.span = kKnownSpans[static_cast<size_t>((sourceIndex - 2) * 12 + (destinationIndex - 2) * 2 +
                                                           (scaled ? 1 : 0))];
        SetupGeneralChannels(blitter, destination, source);
        if (blitter.span == nullptr)
            blitter.span = GetGeneralSpan(sourceBytes, destinationBytes, destination.IsLuminanceAlpha(), scaled);
        break;
    }
    case kBlitOpScale | kBlitOpFilter:
        if (sourceIndex > 0 && sourceIndex != 2)
            blitter.span = GetDedicatedBilinearSpan(sourceIndex);
        else
        {
            // Channel windows: each channel's top bit moved to bit 7.
            BlitChannel* channels[4] = {&blitter.red, &blitter.green, &blitter.blue, &blitter.alpha};
            const uint32_t masks[4] = {source.redMask, source.greenMask, source.blueMask, source.alphaMask};
            for (int c = 0; c < 4; ++c)
            {
                const int top = HighestBit(masks[c]);
                channels[c]->left = top >= 0 && 7 - top >= 1 ? static_cast<uint32_t>(7 - top) : 0;
                channels[c]->right = top > 7 ? static_cast<uint32_t>(top - 7) : 0;
                channels[c]->mask = masks[c];
            }
            blitter.span = GetGeneralBilinearSpan(sourceBytes);
        }
        break;
    default:
        break;
    }
}

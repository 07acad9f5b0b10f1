// The draw orders of the render paths: each comparison runs in the order written, the first difference decides.
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/ForwardSortKeys.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// -1 when a draws first, 1 when b does, 0 on a tie.
template <class T>
int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

using ForwardSortKeyFields::MaterialID;
using ForwardSortKeyFields::ShaderID;

int CompareSorting(const QueueEntry& a, const QueueEntry& b)
{
    if (int c = Ascending(a.sortingLayer, b.sortingLayer))
        return c;
    if (int c = Ascending(a.sortingOrder, b.sortingOrder))
        return c;
    return Ascending(a.renderQueue, b.renderQueue);
}

// The first pass of an entry draws before its later passes.
int FirstPassFirst(const PassKey& a, const PassKey& b) { return Ascending(!a.IsFirstPass(), !b.IsFirstPass()); }

int MaterialIndexWhenUnbatched(const QueueEntry& a, const QueueEntry& b)
{
    return a.staticBatchKey == 0 && b.staticBatchKey == 0 ? Ascending(a.materialIndex, b.materialIndex) : 0;
}
} // namespace

namespace
{
uint64_t LowBits(int bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

// Least significant digit first, a byte per pass, over bits [firstBit, firstBit + bits) of the values; passes
// whose byte is the same in every value are skipped. Each pass is stable, so values equal in those bits keep
// their order. The sorted values end in data; temp holds as many.
void RadixSort(uint64_t* data, uint64_t* temp, size_t count, int firstBit, int bits)
{
    const int passes = (bits + 7) / 8;
    uint32_t histograms[8][256] = {};
    for (size_t i = 0; i < count; ++i)
        for (int p = 0; p < passes; ++p)
            ++histograms[p][(data[i] >> (firstBit + 8 * p)) & 0xFF];
    uint64_t* from = data;
    uint64_t* to = temp;
    for (int p = 0; p < passes; ++p)
    {
        const int shift = firstBit + 8 * p;
        uint32_t* histogram = histograms[p];
        if (histogram[(from[0] >> shift) & 0xFF] == count)
            continue;
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b)
        {
            const uint32_t n = histogram[b];
            histogram[b] = sum;
            sum += n;
        }
        for (size_t i = 0; i < count; ++i)
            to[histogram[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != data)
        std::copy(from, from + count, data);
}
uint64_t AppendSortKeyBits(uint64_t packed, uint64_t value, int bits)
{
    return bits == 0 ? packed : bits >= 64 ? value : (packed << bits) | (value & LowBits(bits));
}
} // namespace

void SortPassKeys(PassSortKey* keys, size_t count, PassKey* out, DynamicArray<uint64_t>& scratch, PassSortMemo* memo)
{
    if (count == 0)
        return;
    uint64_t differing[4] = {0, 0, 0, 0};
    for (size_t k = 1; k < count; ++k)
        for (int w = 0; w < 4; ++w)
            differing[w] |= keys[k].words[w] ^ keys[0].words[w];
    // Within each 16-bit piece the bits outside its span of differing bits are equal in every key: dropping them
    // keeps the order. The spans left, in order, are the compact key.
    struct Span
    {
        int word, shift, width;
    };
    Span spans[16];
    int spanCount = 0, total = 0;
    for (int w = 0; w < 4; ++w)
        for (int piece = 3; piece >= 0; --piece)
        {
            const uint16_t bits = uint16_t(differing[w] >> (16 * piece));
            if (bits == 0)
                continue;
            const int low = std::countr_zero(bits), width = 16 - std::countl_zero(bits) - low;
            spans[spanCount++] = Span{w, 16 * piece + low, width};
            total += width;
        }
    // Keys equal in every word belong to different entries, whose order is their order here.
    const int positionBits = int(std::bit_width(count - 1));
    if (total + positionBits > 64 || !scratch.ResizeUninitialized(2 * count))
    {
        std::sort(keys, keys + count);
        for (size_t k = 0; k < count; ++k)
            out[k] = keys[k].key;
        return;
    }
    for (size_t k = 0; k < count; ++k)
    {
        uint64_t packed = 0;
        for (int i = 0; i < spanCount; ++i)
            packed = (packed << spans[i].width) | ((keys[k].words[spans[i].word] >> spans[i].shift) & LowBits(spans[i].width));
        scratch[k] = AppendSortKeyBits(packed, k, positionBits);
    }
    const uint64_t positionMask = LowBits(positionBits);
    const size_t bytes = count * sizeof(uint64_t);
    if (memo != nullptr && memo->bits == total && memo->words.Size() == count &&
        std::memcmp(memo->words.Data(), scratch.Data(), bytes) == 0)
    {
        for (size_t k = 0; k < count; ++k)
            out[k] = keys[memo->sorted[k] & positionMask].key;
        return;
    }
    // Kept only whole: a memo that cannot hold both arrays is emptied.
    const bool remember = memo != nullptr && memo->words.ResizeUninitialized(count) && memo->sorted.ResizeUninitialized(count);
    if (memo != nullptr)
    {
        memo->bits = remember ? total : -1;
        if (remember)
            std::memcpy(memo->words.Data(), scratch.Data(), bytes);
    }
    // The keys come in position order and every pass is stable: the position bits only carry each key along.
    RadixSort(scratch.Data(), scratch.Data() + count, count, positionBits, total);
    if (remember)
        std::memcpy(memo->sorted.Data(), scratch.Data(), bytes);
    for (size_t k = 0; k < count; ++k)
        out[k] = keys[scratch[k] & positionMask].key;
}

bool ForwardOpaqueLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(ShaderID(a), ShaderID(b));
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool ForwardTransparentLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(ShaderID(a), ShaderID(b));
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool VertexLitOpaqueLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool VertexLitTransparentLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool PrePassBaseLess(const QueueEntry& a, const QueueEntry& b)
{
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    return c < 0;
}

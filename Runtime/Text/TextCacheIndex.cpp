#include "Runtime/Text/TextCacheIndex.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Text/CachedTextGenerator.h"

namespace
{
constexpr uint64_t kTextHashMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t MixTextHash(uint64_t hash, uint64_t value)
{
    hash = (hash ^ value) * kTextHashMultiplier;
    return hash ^ (hash >> 29);
}

// Equal floats hash alike: both zeros give one value (a NaN never matches, so its hash does not matter).
uint64_t FloatKeyBits(float value)
{
    if (value == 0.0f)
        return 0;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

uint64_t TextCacheIndex::HashOf(const CachedTextGenerator& key)
{
    uint64_t hash = MixTextHash(0, (uint64_t(uint32_t(key.fontID)) << 32) | uint32_t(key.fontSize));
    hash = MixTextHash(hash, (uint64_t(uint32_t(key.fontStyle)) << 32) | key.color.GetUInt32());
    hash = MixTextHash(hash, (FloatKeyBits(key.wrapWidth) << 32) | FloatKeyBits(key.tabSize));
    hash = MixTextHash(hash, (FloatKeyBits(key.lineSpacing) << 2) | (key.richText ? 2u : 0u) | (key.pixelCorrect ? 1u : 0u));
    hash = MixTextHash(hash, uint64_t(uint32_t(key.text.length)));
    // Four independent lanes over the text: one chain of multiplies would wait on each in turn.
    const uint16_t* units = key.text.text;
    const size_t count = key.text.length > 0 ? size_t(key.text.length) : 0;
    uint64_t lanes[4] = {hash, hash + 1, hash + 2, hash + 3};
    size_t i = 0;
    for (; i + 16 <= count; i += 16)
        for (int lane = 0; lane < 4; ++lane)
        {
            uint64_t four = 0;
            std::memcpy(&four, units + i + size_t(lane) * 4, sizeof(four));
            lanes[lane] = MixTextHash(lanes[lane], four);
        }
    for (; i + 4 <= count; i += 4)
    {
        uint64_t four = 0;
        std::memcpy(&four, units + i, sizeof(four));
        lanes[0] = MixTextHash(lanes[0], four);
    }
    if (i < count)
    {
        uint64_t rest = 0;
        std::memcpy(&rest, units + i, (count - i) * sizeof(uint16_t));
        lanes[1] = MixTextHash(lanes[1], rest);
    }
    hash = MixTextHash(MixTextHash(lanes[0], lanes[1]), MixTextHash(lanes[2], lanes[3]));
    return hash;
}

const std::vector<CachedTextGenerator*>* TextCacheIndex::Bucket(uint64_t hash) const
{
    const auto found = m_Buckets.find(hash);
    return found != m_Buckets.end() ? &found->second : nullptr;
}

void TextCacheIndex::Add(CachedTextGenerator* entry)
{
    entry->keyHash = HashOf(*entry);
    m_Buckets[entry->keyHash].push_back(entry);
}

void TextCacheIndex::Remove(const CachedTextGenerator* entry)
{
    const auto found = m_Buckets.find(entry->keyHash);
    if (found == m_Buckets.end())
        return;
    std::vector<CachedTextGenerator*>& bucket = found->second;
    const auto at = std::find(bucket.begin(), bucket.end(), entry);
    if (at != bucket.end())
        bucket.erase(at);
    if (bucket.empty())
        m_Buckets.erase(found);
}

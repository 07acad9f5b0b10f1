#pragma once
// The text cache's entries by the part of their key every lookup must match (all but the anchor and the
// alignment, which a lookup of any anchor leaves out). A bucket keeps its entries in the cache's own order, so
// the first match in the bucket is the first match a scan of the whole cache would find.
#include <cstdint>
#include <unordered_map>
#include <vector>

struct CachedTextGenerator;

class TextCacheIndex
{
public:
    static uint64_t HashOf(const CachedTextGenerator& key);
    // Null when no entry has the hash.
    const std::vector<CachedTextGenerator*>* Bucket(uint64_t hash) const;
    // The entry's keyHash set; entries are added in the order the cache keeps them.
    void Add(CachedTextGenerator* entry);
    void Remove(const CachedTextGenerator* entry);
    void Clear() { m_Buckets.clear(); }

private:
    std::unordered_map<uint64_t, std::vector<CachedTextGenerator*>> m_Buckets;
};

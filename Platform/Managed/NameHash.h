#pragma once
// Hash and equality of short names (class full names, method names, literals) for the runtime's
// lookup tables: a few word reads and multiplies, inline, where a byte-wise hash and a library
// compare would cost more than the rest of a lookup; and a table of such names read without a lock.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace managed
{
inline uint64_t ReadNameWord(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// Every byte of a name shorter than a word, packed (the two halves overlap from four bytes on).
inline uint64_t ReadNameTail(const char* p, size_t n)
{
    if (n >= 4)
    {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return (uint64_t(a) << 32) | b;
    }
    if (n == 0)
        return 0;
    return (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) | uint8_t(p[n - 1]);
}

inline uint64_t MixName(uint64_t h, uint64_t word)
{
    h = (h ^ word) * 0x9fb21c651e98df25ull;
    return h ^ (h >> 29);
}

// The length, the first and the last word: enough to spread the names these tables hold (a name's
// middle rarely tells it from another of the same length and ends); equality decides.
inline uint64_t NameHash(std::string_view name)
{
    const char* p = name.data();
    const size_t n = name.size();
    const uint64_t h = 0x243f6a8885a308d3ull ^ (uint64_t(n) * 0x13198a2e03707344ull);
    if (n < 8)
        return MixName(h, ReadNameTail(p, n));
    return MixName(MixName(h, ReadNameWord(p)), ReadNameWord(p + n - 8));
}

inline bool SameName(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n < 8)
        return ReadNameTail(a.data(), n) == ReadNameTail(b.data(), n);  // the packed tail holds every byte
    for (size_t i = 0; i + 8 < n; i += 8)
        if (ReadNameWord(a.data() + i) != ReadNameWord(b.data() + i))
            return false;
    return ReadNameWord(a.data() + n - 8) == ReadNameWord(b.data() + n - 8);
}
} // namespace managed

namespace managed
{
// Values by name, read without a lock. Writers are serialised by the owner's lock; a name is
// stored as a view of text that lives as long as the table (the owner's own copy). A table that
// fills is replaced by a larger one; the old ones stay readable for readers still inside them.
template <typename V>
class NameTable
{
public:
    V* Find(std::string_view name) const
    {
        const Table* table = m_Current.load(std::memory_order_acquire);
        if (table == nullptr)
            return nullptr;
        const uint64_t hash = NameHash(name);
        for (size_t i = hash & table->mask;; i = (i + 1) & table->mask)
        {
            const Entry& entry = table->entries[i];
            V* value = entry.value.load(std::memory_order_acquire);
            if (value == nullptr)
                return nullptr;
            if (entry.hash == hash && SameName(entry.name, name))
                return value;
        }
    }

    // Under the owner's lock; the name is not in the table yet.
    void Insert(std::string_view name, V* value)
    {
        Table* table = m_Current.load(std::memory_order_relaxed);
        if (table == nullptr || (table->count + 1) * 2 > table->mask + 1)
        {
            auto grown = std::make_unique<Table>(table == nullptr ? 256 : (table->mask + 1) * 2);
            if (table != nullptr)
                for (size_t i = 0; i <= table->mask; ++i)
                    if (V* known = table->entries[i].value.load(std::memory_order_relaxed))
                        grown->Add(table->entries[i].hash, table->entries[i].name, known);
            table = grown.get();
            m_Tables.push_back(std::move(grown));
        }
        table->Add(NameHash(name), name, value);
        m_Current.store(table, std::memory_order_release);
    }

private:
    struct Entry
    {
        uint64_t hash = 0;
        std::string_view name;
        std::atomic<V*> value{nullptr};
    };
    struct Table
    {
        explicit Table(size_t capacity) : mask(capacity - 1), entries(new Entry[capacity]) {}
        void Add(uint64_t hash, std::string_view name, V* value)
        {
            size_t i = hash & mask;
            while (entries[i].value.load(std::memory_order_relaxed) != nullptr)
                i = (i + 1) & mask;
            entries[i].hash = hash;
            entries[i].name = name;
            entries[i].value.store(value, std::memory_order_release);
            ++count;
        }
        size_t mask;
        size_t count = 0;
        std::unique_ptr<Entry[]> entries;
    };
    std::atomic<Table*> m_Current{nullptr};
    std::vector<std::unique_ptr<Table>> m_Tables;  // the current one last
};
} // namespace managed

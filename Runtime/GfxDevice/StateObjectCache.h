#pragma once
// The cached state objects of a device: one per distinct description, kept until the device goes, so pointer
// equality means state equality. Descriptions compare as bytes (they carry no uninitialised padding); a hash
// of the bytes picks the candidates, so finding one does not walk every state ever made.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

template <class State, class Source>
class StateObjectCache
{
public:
    const State* FindOrAdd(const Source& source)
    {
        return FindOrAdd(source, [](State&) {});
    }
    // The same; a new state is completed by complete(state) before anyone sees it.
    template <class Complete>
    const State* FindOrAdd(const Source& source, Complete complete)
    {
        const uint64_t hash = HashBytes(&source, sizeof(Source));
        auto range = m_Index.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it)
            if (memcmp(&it->second->source, &source, sizeof(Source)) == 0)
                return it->second;
        m_States.emplace_back(new State{source});
        complete(*m_States.back());
        m_Index.emplace(hash, m_States.back().get());
        return m_States.back().get();
    }
    size_t Size() const { return m_States.size(); }

private:
    static uint64_t HashBytes(const void* data, size_t size)
    {
        // FNV-1a over the description's bytes.
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        return hash;
    }

    std::vector<std::unique_ptr<State>> m_States;
    std::unordered_multimap<uint64_t, State*> m_Index;
};

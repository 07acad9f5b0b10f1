#pragma once
// The cached state object of a device for a description: made once per distinct description and kept until
// the device goes, so pointer equality means state equality. Descriptions compare as bytes (they carry no
// uninitialised padding).
#include <cstring>
#include <memory>
#include <vector>

template <class State, class Source>
const State* FindOrAddStateObject(std::vector<std::unique_ptr<State>>& cache, const Source& source)
{
    for (const std::unique_ptr<State>& state : cache)
        if (memcmp(&state->source, &source, sizeof(Source)) == 0)
            return state.get();
    cache.emplace_back(new State{source});
    return cache.back().get();
}

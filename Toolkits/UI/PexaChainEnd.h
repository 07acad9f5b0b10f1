#pragma once
// The end of a stored chain of replacements (atlases, fonts): links come from data and may come back on
// themselves. Linear in the chain's length and without memory, so that a lookup made per character stays cheap on a
// long chain: two walkers, one twice the pace of the other, meet inside a loop, and the loop's first link is
// where a walker from the start meets one from the meeting point.
#include "ScriptAPI/Debug.h"

namespace pexachain
{
// The last link reached from start along next (which answers nullptr at the end), each link once: in a chain that
// comes back on itself, the last link before the repeat, with looped set.
template <class T, class Next>
T* ChainEnd(T* start, Next next, bool& looped)
{
    looped = false;
    T* slow = start;
    T* fast = start;
    for (;;)
    {
        T* one = next(fast);
        if (one == nullptr)
            return fast;
        T* two = next(one);
        if (two == nullptr)
            return one;
        fast = two;
        slow = next(slow);
        if (slow == fast)
            break;
    }
    looped = true;
    T* first = start;
    while (first != slow)
    {
        first = next(first);
        slow = next(slow);
    }
    T* end = first;
    while (next(end) != first)
        end = next(end);
    return end;
}

// ChainEnd from an object of the scene, with a loop reported once as "<head><start's name><middle><end's name>".
template <class T, class Next>
T* ReportedChainEnd(T* start, Next next, bool& reported, const System::String* head, const System::String* middle)
{
    bool looped = false;
    T* end = ChainEnd(start, next, looped);
    if (looped && !reported)
    {
        reported = true;
        managed::Ref<System::String> text = System::String::Concat(head, start->get_name().Get(), middle);
        OrvelEngine::Debug::LogError(System::String::Concat(text.Get(), end->get_name().Get()).Get());
    }
    return end;
}
} // namespace pexachain

#include "Game/Fishing/RewardEffectsTweens.h"

namespace RewardTweens
{
managed::Ref<HashTweenKit::HashTween::Hashtable> Args(std::initializer_list<Entry> entries)
{
    managed::Ref<managed::Array<System::Object>> pairs =
        managed::Array<System::Object>::New(static_cast<int32_t>(2 * entries.size()));
    int32_t slot = 0;
    for (const Entry& entry : entries)
    {
        (*pairs)[slot++] = HashTweenKit::TweenText(entry.first);
        (*pairs)[slot++] = entry.second;
    }
    return HashTweenKit::HashTween::MakeArgs(pairs.Get());
}
} // namespace RewardTweens

#include "Game/Fishing/RewardEffectsTweens.h"

namespace RewardTweens
{
// Filled as the kit's pair list would fill it (same capacity, same order, a repeated key refused), without
// the pair list: a kill launches thousands of these.
managed::Ref<HashTweenKit::HashTween::Hashtable> Args(std::initializer_list<Entry> entries)
{
    managed::Ref<HashTweenKit::HashTween::Hashtable> table =
        managed::New<HashTweenKit::HashTween::Hashtable>(static_cast<int32_t>(entries.size()));
    for (const Entry& entry : entries)
        table->Add(HashTweenKit::TweenText(entry.first), entry.second);
    return table;
}
} // namespace RewardTweens

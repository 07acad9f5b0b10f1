#include "Game/Fishing/RewardEffectsTweens.h"

namespace RewardTweens
{
// Filled in order with a repeated key refused, as the kit's pair list fills a table, without the pair list
// and with room for every entry (one more: the table's load size is rounded down), so that the table is not
// grown while it is filled: a kill launches thousands of these.
managed::Ref<HashTweenKit::HashTween::Hashtable> Args(std::initializer_list<Entry> entries)
{
    managed::Ref<HashTweenKit::HashTween::Hashtable> table =
        managed::New<HashTweenKit::HashTween::Hashtable>(static_cast<int32_t>(entries.size()) + 1);
    for (const Entry& entry : entries)
        table->Add(HashTweenKit::TweenText(entry.first), entry.second);
    return table;
}
} // namespace RewardTweens

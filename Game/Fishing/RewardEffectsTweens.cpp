#include "Game/Fishing/RewardEffectsTweens.h"

namespace RewardTweens
{
// Filled in order with a repeated key refused, as the kit's pair list fills a table, without the pair list
// and with room for every entry and the keys the launch adds, so that the table is not grown while it is
// filled or launched: a kill launches thousands of these.
managed::Ref<HashTweenKit::HashTween::Hashtable> Args(std::initializer_list<Entry> entries)
{
    managed::Ref<HashTweenKit::HashTween::Hashtable> table =
        HashTweenKit::HashTween::NewArgsTable(static_cast<int32_t>(entries.size()));
    for (const Entry& entry : entries)
        table->Add(HashTweenKit::TweenText(entry.first), entry.second);
    return table;
}

HashTweenKit::HashTween::HandedArgs Handed(std::initializer_list<Entry> entries)
{
    return HashTweenKit::HashTween::HandedArgs{Args(entries)};
}
} // namespace RewardTweens

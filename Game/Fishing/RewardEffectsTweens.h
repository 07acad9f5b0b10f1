#pragma once
// The argument tables of the reward motions, built from the tween kit's keys.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "Toolkits/HashTween/HashTween.h"

namespace RewardTweens
{
using Entry = std::pair<std::string_view, managed::Ref<System::Object>>;

managed::Ref<HashTweenKit::HashTween::Hashtable> Args(std::initializer_list<Entry> entries);
// The same table handed to the kit for one launch: it becomes the tween's own, without a copy.
HashTweenKit::HashTween::HandedArgs Handed(std::initializer_list<Entry> entries);
} // namespace RewardTweens

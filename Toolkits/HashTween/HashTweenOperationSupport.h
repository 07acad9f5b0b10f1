#pragma once
// The common frame of the tween operations: words written, the ease default, the launch, and the
// tables the short forms build.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit::OperationSupport
{
// Writes the words (an empty method word writes none) and launches.
inline void LaunchKind(OrvelEngine::GameObject* target, HashTween::Hashtable* table, std::string_view type,
                       std::string_view method)
{
    table->set_Item(TweenText(HashTweenTexts::kType), TweenText(type));
    if (!method.empty())
        table->set_Item(TweenText(HashTweenTexts::kMethod), TweenText(method));
    HashTween::Launch(target, table);
}

// Ease type 21 (linear) unless the caller chose one.
inline void DefaultToLinear(HashTween::Hashtable* table)
{
    if (!TableReads::Has(table, HashTweenTexts::kEasing))
        TableReads::Write(table, HashTweenTexts::kEasing, EaseType::Linear);
}

// A table of the short form's pairs, in order, through MakeArgs.
inline managed::Ref<HashTween::Hashtable> ShortForm(
    std::initializer_list<std::pair<std::string_view, managed::Ref<System::Object>>> entries)
{
    auto pairs = managed::Array<System::Object>::New(static_cast<int32_t>(entries.size() * 2));
    int32_t i = 0;
    for (const auto& [key, value] : entries)
    {
        (*pairs)[i++] = TweenText(key);
        (*pairs)[i++] = value;
    }
    return HashTween::MakeArgs(pairs);
}
} // namespace HashTweenKit::OperationSupport

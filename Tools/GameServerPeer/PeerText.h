#pragma once
// Small text helpers of the peer: UTF-8 checks, numbers and JSON values as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace GameServerPeer
{
bool IsValidUtf8(std::string_view text);

// A JSON number in its general decimal form: integers in plain digits, other values with up to 15
// significant digits.
std::string NumberText(const rapidjson::Value& number);

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not count).
// Reading, copying and writing values recurse per level, so deep texts are refused before parsing.
int JsonNestingDepth(std::string_view json);
inline constexpr int kMaxJsonNesting = 64;

// Compact JSON text of a value.
std::string JsonText(const rapidjson::Value& value);

// A decimal integer within [minimum, maximum]; none for anything else (signs allowed, no spaces).
std::optional<int64_t> ParseInteger(std::string_view text, int64_t minimum, int64_t maximum);

// Hexadecimal digits, white space between byte pairs allowed; none for an odd digit count or
// another character.
std::optional<std::string> ParseHex(std::string_view text);
} // namespace GameServerPeer

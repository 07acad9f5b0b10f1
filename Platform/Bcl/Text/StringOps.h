#pragma once
// String members beyond the runtime's own, with the class library's semantics and texts:
// Split, Join, PadLeft/PadRight, Insert, Remove and Char.IsWhiteSpace.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System
{
enum class StringSplitOptions : int32_t
{
    None = 0,
    RemoveEmptyEntries = 1,
};
ORVEL_DECLARE_ENUM(StringSplitOptions);
} // namespace System

namespace bcl
{
using StringArray = managed::Array<System::String>;

bool IsWhiteSpace(char16_t c);

// Null or empty separators split at white space. With a count, the last piece holds the rest
// of the text; a count below zero raises ArgumentOutOfRangeException.
managed::Ref<StringArray> Split(System::String* text, managed::Array<char16_t>* separators, int32_t count = INT32_MAX,
                                System::StringSplitOptions options = System::StringSplitOptions::None);
managed::Ref<StringArray> Split(System::String* text, managed::Array<char16_t>* separators,
                                System::StringSplitOptions options);
// At each place the first separator of the array that matches is taken; empty ones are ignored.
managed::Ref<StringArray> Split(System::String* text, StringArray* separators, int32_t count,
                                System::StringSplitOptions options);
managed::Ref<StringArray> Split(System::String* text, StringArray* separators, System::StringSplitOptions options);

// Null elements join as empty text; a null separator as no separator.
managed::Ref<System::String> Join(System::String* separator, StringArray* values);
managed::Ref<System::String> Join(System::String* separator, StringArray* values, int32_t startIndex, int32_t count);
// Join(string, object[]): as the class library does, a null first element gives the empty string.
managed::Ref<System::String> Join(System::String* separator, managed::Array<System::Object>* values);

managed::Ref<System::String> PadLeft(System::String* text, int32_t totalWidth, char16_t paddingChar = u' ');
managed::Ref<System::String> PadRight(System::String* text, int32_t totalWidth, char16_t paddingChar = u' ');
managed::Ref<System::String> Insert(System::String* text, int32_t startIndex, System::String* value);
managed::Ref<System::String> Remove(System::String* text, int32_t startIndex);
managed::Ref<System::String> Remove(System::String* text, int32_t startIndex, int32_t count);
} // namespace bcl

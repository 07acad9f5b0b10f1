// Split, Join, padding, Insert and Remove.
#include "Platform/Bcl/Text/StringOps.h"

#include <string>
#include <vector>

#include "Platform/Bcl/Exceptions.h"

namespace System
{
ORVEL_DEFINE_ENUM(StringSplitOptions, "mscorlib.dll", "System", "StringSplitOptions");
}

namespace bcl
{
namespace
{
using System::String;

struct Piece
{
    int32_t start;
    int32_t length;
};

void CheckSplit(int32_t count, System::StringSplitOptions options)
{
    if (count < 0)
        RaiseArgumentOutOfRange("count", "Count cannot be less than zero.");
    if (options != System::StringSplitOptions::None && options != System::StringSplitOptions::RemoveEmptyEntries)
    {
        std::string message = "Illegal enum value: " + std::to_string(static_cast<int32_t>(options)) + ".";
        RaiseArgument(message.c_str(), "options");
    }
}

// Cuts the text at the separator places (start and length of each match), then keeps count
// pieces, the last one running to the end of the text.
managed::Ref<StringArray> Cut(String* text, const std::vector<Piece>& matches, int32_t count,
                              System::StringSplitOptions options)
{
    bool removeEmpty = options == System::StringSplitOptions::RemoveEmptyEntries;
    std::vector<Piece> pieces;
    int32_t start = 0;
    int32_t length = text->get_Length();
    if (count == 0)
        return StringArray::New(0);
    if (count == 1 || matches.empty())
    {
        if (!(removeEmpty && length == 0))
            pieces.push_back({0, length});
    }
    else
    {
        for (size_t i = 0; i < matches.size(); ++i)
        {
            if (!(removeEmpty && matches[i].start == start))
                pieces.push_back({start, matches[i].start - start});
            start = matches[i].start + matches[i].length;
            if (static_cast<int32_t>(pieces.size()) == count - 1)
            {
                // The rest is one piece; without empty entries it starts after the separators here.
                while (removeEmpty && i + 1 < matches.size() && matches[i + 1].start == start)
                    start += matches[++i].length;
                break;
            }
        }
        if (!(removeEmpty && start == length))
            pieces.push_back({start, length - start});
    }
    managed::Ref<StringArray> result = StringArray::New(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
        (*result)[static_cast<int32_t>(i)] = text->Substring(pieces[i].start, pieces[i].length);
    return result;
}

managed::Ref<String> FromUtf16(const std::u16string& text)
{
    return String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

managed::Ref<String> Pad(String* text, int32_t totalWidth, char16_t paddingChar, bool left)
{
    managed::NullCheck(text);
    if (totalWidth < 0)
        RaiseArgumentOutOfRange("totalWidth", "Non-negative number required.");
    if (totalWidth <= text->get_Length())
        return managed::Ref<String>(text);
    std::u16string padding(static_cast<size_t>(totalWidth - text->get_Length()), paddingChar);
    return FromUtf16(left ? padding + std::u16string(text->View()) : std::u16string(text->View()) + padding);
}
} // namespace

bool IsWhiteSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

managed::Ref<StringArray> Split(String* text, managed::Array<char16_t>* separators, int32_t count,
                                System::StringSplitOptions options)
{
    managed::NullCheck(text);
    CheckSplit(count, options);
    std::vector<Piece> matches;
    std::u16string_view chars = text->View();
    bool whiteSpace = separators == nullptr || separators->get_Length() == 0;
    for (int32_t i = 0; i < static_cast<int32_t>(chars.size()); ++i)
    {
        bool hit = false;
        if (whiteSpace)
            hit = IsWhiteSpace(chars[static_cast<size_t>(i)]);
        else
        {
            for (char16_t separator : *separators)
                hit = hit || chars[static_cast<size_t>(i)] == separator;
        }
        if (hit)
            matches.push_back({i, 1});
    }
    return Cut(text, matches, count, options);
}

managed::Ref<StringArray> Split(String* text, managed::Array<char16_t>* separators, System::StringSplitOptions options)
{
    return Split(text, separators, INT32_MAX, options);
}

managed::Ref<StringArray> Split(String* text, StringArray* separators, int32_t count, System::StringSplitOptions options)
{
    managed::NullCheck(text);
    CheckSplit(count, options);
    bool any = false;
    if (separators != nullptr)
    {
        for (const managed::Ref<String>& separator : *separators)
            any = any || !String::IsNullOrEmpty(separator);
    }
    if (!any)
        return Split(text, static_cast<managed::Array<char16_t>*>(nullptr), count, options);
    std::vector<Piece> matches;
    std::u16string_view chars = text->View();
    for (size_t i = 0; i < chars.size();)
    {
        int32_t matched = 0;
        for (const managed::Ref<String>& separator : *separators)
        {
            if (String::IsNullOrEmpty(separator))
                continue;
            if (chars.substr(i).starts_with(separator->View()))
            {
                matched = separator->get_Length();
                break;
            }
        }
        if (matched > 0)
        {
            matches.push_back({static_cast<int32_t>(i), matched});
            i += static_cast<size_t>(matched);
        }
        else
            ++i;
    }
    return Cut(text, matches, count, options);
}

managed::Ref<StringArray> Split(String* text, StringArray* separators, System::StringSplitOptions options)
{
    return Split(text, separators, INT32_MAX, options);
}

managed::Ref<String> Join(String* separator, StringArray* values)
{
    if (values == nullptr)
        managed::RaiseArgumentNull("value");
    return Join(separator, values, 0, values->get_Length());
}

managed::Ref<String> Join(String* separator, StringArray* values, int32_t startIndex, int32_t count)
{
    if (values == nullptr)
        managed::RaiseArgumentNull("value");
    if (startIndex < 0)
        RaiseArgumentOutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (count < 0)
        RaiseArgumentOutOfRange("count", "Count cannot be less than zero.");
    if (startIndex > values->get_Length() - count)
        RaiseArgumentOutOfRange("startIndex", "Index and count must refer to a location within the buffer.");
    std::u16string joined;
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0 && separator != nullptr)
            joined.append(separator->View());
        if (String* value = (*values)[startIndex + i])
            joined.append(value->View());
        if (joined.size() > 0x3fffffff)
            managed::RaiseOutOfMemory();
    }
    return FromUtf16(joined);
}

managed::Ref<String> Join(String* separator, managed::Array<System::Object>* values)
{
    if (values == nullptr)
        managed::RaiseArgumentNull("values");
    if (values->get_Length() == 0 || (*values)[0] == nullptr)
        return String::Empty();
    managed::Ref<StringArray> texts = StringArray::New(values->get_Length());
    for (int32_t i = 0; i < values->get_Length(); ++i)
    {
        if (System::Object* value = (*values)[i])
            (*texts)[i] = value->ToString();
    }
    return Join(separator, texts);
}

managed::Ref<String> PadLeft(String* text, int32_t totalWidth, char16_t paddingChar)
{
    return Pad(text, totalWidth, paddingChar, true);
}

managed::Ref<String> PadRight(String* text, int32_t totalWidth, char16_t paddingChar)
{
    return Pad(text, totalWidth, paddingChar, false);
}

managed::Ref<String> Insert(String* text, int32_t startIndex, String* value)
{
    managed::NullCheck(text);
    if (value == nullptr)
        managed::RaiseArgumentNull("value");
    if (startIndex < 0 || startIndex > text->get_Length())
        managed::RaiseArgumentOutOfRange("startIndex");
    std::u16string joined(text->View());
    joined.insert(static_cast<size_t>(startIndex), value->View());
    return FromUtf16(joined);
}

managed::Ref<String> Remove(String* text, int32_t startIndex)
{
    managed::NullCheck(text);
    if (startIndex < 0)
        RaiseArgumentOutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (startIndex >= text->get_Length())
        RaiseArgumentOutOfRange("startIndex", "startIndex must be less than length of string.");
    return text->Substring(0, startIndex);
}

managed::Ref<String> Remove(String* text, int32_t startIndex, int32_t count)
{
    managed::NullCheck(text);
    if (startIndex < 0)
        RaiseArgumentOutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (count < 0)
        RaiseArgumentOutOfRange("count", "Count cannot be less than zero.");
    if (count > text->get_Length() - startIndex)
        RaiseArgumentOutOfRange("count", "Index and count must refer to a location within the string.");
    std::u16string kept(text->View());
    kept.erase(static_cast<size_t>(startIndex), static_cast<size_t>(count));
    return FromUtf16(kept);
}
} // namespace bcl

// JSON text from outside into a document, and a value's compact text back. The reader hands numbers
// over as their text and they are converted here: integers exactly in 64 bits, other numbers with the
// standard library's locale-independent conversion, so no text reaches the reader's own floating-point
// conversion. RapidJSON's internal stacks start from a null pointer and offset it on their first push,
// which the undefined-behaviour sanitizer reports; the parse therefore runs recursively on a copy of the
// text (no reader stack; the nesting is bounded first) and builds its values here, and the compact text
// is written here rather than by RapidJSON's writer.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include <rapidjson/internal/dtoa.h>
#include <rapidjson/reader.h>

#include "Platform/Bcl/Json/JsonMapper.h"

namespace bcl::json
{
namespace
{
const int kMaxParseDepth = 2 * kMaxDepth;

bool IsIntegerText(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (text[i] == '.' || text[i] == 'e' || text[i] == 'E')
            return false;
    return true;
}

// The decimal exponent of a number text's first significant digit (saturated), for telling an
// underflow from an overflow when a conversion falls outside double's range.
long MagnitudeOf(const char* text, size_t length)
{
    size_t i = text[0] == '-' ? 1 : 0;
    long integerDigits = 0;
    long leadingZeros = 0;
    bool significant = false;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        if (significant || text[i] != '0')
        {
            significant = true;
            ++integerDigits;
        }
    if (i < length && text[i] == '.')
        for (++i; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
            if (!significant)
            {
                if (text[i] != '0')
                    significant = true;
                else
                    ++leadingZeros;
            }
    long exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        const bool negative = i < length && text[i] == '-';
        if (i < length && (text[i] == '-' || text[i] == '+'))
            ++i;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
            if (exponent < 1000000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1)) + exponent;
}

// Builds the document's values from the reader's events on a stack of its own.
class ValueBuilder
{
public:
    // Room for a message's values from the start: growing the stack one doubling at a time moved them each time.
    explicit ValueBuilder(rapidjson::Document& document) : m_Allocator(document.GetAllocator()) { m_Stack.reserve(64); }

    bool Null() { return Push(rapidjson::Value()); }
    bool Bool(bool value) { return Push(rapidjson::Value(value)); }
    bool Int(int value) { return Push(rapidjson::Value(value)); }
    bool Uint(unsigned value) { return Push(rapidjson::Value(value)); }
    bool Int64(int64_t value) { return Push(rapidjson::Value(value)); }
    bool Uint64(uint64_t value) { return Push(rapidjson::Value(value)); }
    bool Double(double value) { return Push(rapidjson::Value(value)); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return Push(rapidjson::Value(text, length, m_Allocator));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return String(text, length, copy); }
    bool StartObject() { return true; }
    bool StartArray() { return true; }

    bool EndObject(rapidjson::SizeType count)
    {
        rapidjson::Value object(rapidjson::kObjectType);
        const size_t first = m_Stack.size() - size_t(count) * 2;
        for (size_t i = first; i < m_Stack.size(); i += 2)
            object.AddMember(m_Stack[i], m_Stack[i + 1], m_Allocator);
        m_Stack.resize(first);
        return Push(std::move(object));
    }

    bool EndArray(rapidjson::SizeType count)
    {
        rapidjson::Value array(rapidjson::kArrayType);
        const size_t first = m_Stack.size() - count;
        array.Reserve(count, m_Allocator);
        for (size_t i = first; i < m_Stack.size(); ++i)
            array.PushBack(m_Stack[i], m_Allocator);
        m_Stack.resize(first);
        return Push(std::move(array));
    }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const char* end = text + length;
        if (IsIntegerText(text, length))
        {
            if (text[0] == '-')
            {
                int64_t value = 0;
                const std::from_chars_result result = std::from_chars(text, end, value);
                if (result.ec == std::errc() && result.ptr == end)
                    return Int64(value);
            }
            else
            {
                uint64_t value = 0;
                const std::from_chars_result result = std::from_chars(text, end, value);
                if (result.ec == std::errc() && result.ptr == end)
                    return Uint64(value);
            }
            // Beyond 64 bits: a floating number, as the reader would make it.
        }
        double value = 0;
        const std::from_chars_result result = std::from_chars(text, end, value);
        if (result.ec == std::errc::result_out_of_range)
        {
            if (MagnitudeOf(text, length) >= 0)
                return false; // too large for a double: a parse error, as the reader reports it
            return Double(text[0] == '-' ? -0.0 : 0.0);
        }
        if (result.ec != std::errc() || result.ptr != end)
            return false;
        return Double(value);
    }

    // The one value of a finished parse.
    rapidjson::Value& Root() { return m_Stack.front(); }

private:
    bool Push(rapidjson::Value&& value)
    {
        m_Stack.push_back(std::move(value));
        return true;
    }

    rapidjson::Document::AllocatorType& m_Allocator;
    std::vector<rapidjson::Value> m_Stack;
};

void AppendString(std::string& out, const char* text, size_t length)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
            {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

void AppendText(std::string& out, const rapidjson::Value& value)
{
    char buffer[32];
    switch (value.GetType())
    {
    case rapidjson::kNullType: out += "null"; break;
    case rapidjson::kFalseType: out += "false"; break;
    case rapidjson::kTrueType: out += "true"; break;
    case rapidjson::kStringType: AppendString(out, value.GetString(), value.GetStringLength()); break;
    case rapidjson::kNumberType:
        if (value.IsInt64())
            out.append(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value.GetInt64()).ptr);
        else if (value.IsUint64())
            out.append(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value.GetUint64()).ptr);
        else
            out.append(buffer, rapidjson::internal::dtoa(value.GetDouble(), buffer));
        break;
    case rapidjson::kArrayType:
        out += '[';
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
        {
            if (i > 0)
                out += ',';
            AppendText(out, value[i]);
        }
        out += ']';
        break;
    case rapidjson::kObjectType:
    {
        // Members by index: comparing RapidJSON's member iterators is ambiguous in C++20.
        const auto members = value.MemberBegin();
        out += '{';
        for (rapidjson::SizeType i = 0; i < value.MemberCount(); ++i)
        {
            if (i > 0)
                out += ',';
            AppendString(out, members[i].name.GetString(), members[i].name.GetStringLength());
            out += ':';
            AppendText(out, members[i].value);
        }
        out += '}';
        break;
    }
    }
}
} // namespace

bool ParseText(rapidjson::Document& document, const char* text, size_t length)
{
    document.SetNull();
    // A zero byte ends the text, as it does for RapidJSON's own parse.
    if (const void* zero = std::memchr(text, 0, length))
        length = static_cast<size_t>(static_cast<const char*>(zero) - text);
    // The parse recurses once per level: deeper text is refused before it starts. Callers that read
    // the values check the mapper's own, lower limit.
    if (!NestingWithin(text, length, kMaxParseDepth))
        return false;
    // Sized for the closing zero up front: adding it to an exactly sized copy would copy the text again.
    std::vector<char> copy;
    copy.reserve(length + 1);
    copy.assign(text, text + length);
    copy.push_back('\0');
    rapidjson::InsituStringStream stream(copy.data());
    ValueBuilder builder(document);
    rapidjson::Reader reader;
    if (reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, builder).IsError())
        return false;
    static_cast<rapidjson::Value&>(document).Swap(builder.Root());
    return true;
}

std::string CompactText(const rapidjson::Value& value)
{
    std::string text;
    AppendText(text, value);
    return text;
}
} // namespace bcl::json

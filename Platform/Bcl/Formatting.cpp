// Number formatting, composite formats and parsing.
#include "Platform/Bcl/Formatting.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Bcl/NumberFormatter.h"
#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/Exception.h"

namespace bcl
{
namespace
{
constexpr int32_t kMaxPrecision = 99;  // the class library's limit for a format precision

struct NumberFormat
{
    char kind = 'G';
    int32_t precision = -1;
    bool valid = true;
};

NumberFormat ParseFormat(System::String* format)
{
    NumberFormat result;
    if (format == nullptr || format->get_Length() == 0)
        return result;
    std::string text = format->ToUtf8();
    result.kind = text[0];
    if (text.size() > 1)
    {
        result.precision = 0;
        for (size_t i = 1; i < text.size(); ++i)
        {
            if (text[i] < '0' || text[i] > '9' || result.precision > kMaxPrecision)
            {
                result.valid = false;
                return result;
            }
            result.precision = result.precision * 10 + (text[i] - '0');
        }
        if (result.precision > kMaxPrecision)
            result.valid = false;
    }
    return result;
}

[[noreturn]] void RaiseBadFormat()
{
    managed::Raise(managed::CreateException(System::FormatException::Class(), "Format specifier was invalid."));
}

std::string FormatInteger(int64_t value, bool isInt32, System::String* format)
{
    std::string formatted;
    if (format != nullptr && FormatNumber(IntegerNumber(value), format->View(), true, formatted))
        return formatted;
    NumberFormat f = ParseFormat(format);
    if (!f.valid)
        RaiseBadFormat();
    char buffer[160];
    int width = f.precision < 0 ? 1 : (f.precision > kMaxPrecision ? kMaxPrecision : f.precision);
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    switch (f.kind)
    {
    case 'G':
    case 'g':
    case 'D':
    case 'd':
    {
        std::snprintf(buffer, sizeof(buffer), "%0*" PRIu64, width & 0x7f, magnitude);
        return (value < 0 ? "-" : "") + std::string(buffer);
    }
    case 'X':
    case 'x':
    {
        uint64_t bits = isInt32 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
        std::snprintf(buffer, sizeof(buffer), f.kind == 'X' ? "%0*" PRIX64 : "%0*" PRIx64,
                      width & 0x7f, bits);
        return buffer;
    }
    default:
        RaiseBadFormat();
    }
}

std::string FormatFloating(double value, int defaultDigits, System::String* format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::string formatted;
    if (format != nullptr && FormatNumber(FloatingNumber(value, defaultDigits), format->View(), false, formatted))
        return formatted;
    NumberFormat f = ParseFormat(format);
    if (!f.valid)
        RaiseBadFormat();
    char buffer[512];
    switch (f.kind)
    {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
    {
        int digits = (f.kind == 'R' || f.kind == 'r') ? 17 : (f.precision <= 0 ? defaultDigits : f.precision);
        std::snprintf(buffer, sizeof(buffer), f.kind == 'g' ? "%.*g" : "%.*G", digits, value);
        std::string text = buffer;
        if (text == "-0")
            text = "0";
        return text;
    }
    default:
        RaiseBadFormat();
    }
}

[[noreturn]] void RaiseFormat()
{
    managed::Raise(managed::CreateException(System::FormatException::Class(), "Input string was not in a correct format."));
}
} // namespace

managed::Ref<System::String> Int32ToString(int32_t value, System::String* format)
{
    return System::String::New(FormatInteger(value, true, format));
}

managed::Ref<System::String> Int64ToString(int64_t value, System::String* format)
{
    return System::String::New(FormatInteger(value, false, format));
}

managed::Ref<System::String> DoubleToString(double value, System::String* format)
{
    return System::String::New(FormatFloating(value, 15, format));
}

managed::Ref<System::String> SingleToString(float value, System::String* format)
{
    return System::String::New(FormatFloating(value, 7, format));
}

managed::Ref<System::String> ObjectToString(System::Object* value, System::String* format)
{
    if (value == nullptr)
        return System::String::Empty();
    const managed::ClassRecord* klass = value->m_Class;
    void* payload = managed::BoxPayload(value);
    if (klass->isEnum)
    {
        bool named = format == nullptr || format->get_Length() == 0 || format->EqualsUtf8("G") ||
                     format->EqualsUtf8("g") || format->EqualsUtf8("F") || format->EqualsUtf8("f");
        if (named && managed::HasEnumNames(klass))
            return value->ToString();
        klass = klass->enumUnderlying;
    }
    switch (klass->typeCode)
    {
    case managed::kTypeI1: return Int32ToString(*static_cast<int8_t*>(payload), format);
    case managed::kTypeU1: return Int32ToString(*static_cast<uint8_t*>(payload), format);
    case managed::kTypeI2: return Int32ToString(*static_cast<int16_t*>(payload), format);
    case managed::kTypeU2: return Int32ToString(*static_cast<uint16_t*>(payload), format);
    case managed::kTypeI4: return Int32ToString(*static_cast<int32_t*>(payload), format);
    case managed::kTypeU4: return Int64ToString(*static_cast<uint32_t*>(payload), format);
    case managed::kTypeI8: return Int64ToString(*static_cast<int64_t*>(payload), format);
    case managed::kTypeR4: return SingleToString(*static_cast<float*>(payload), format);
    case managed::kTypeR8: return DoubleToString(*static_cast<double*>(payload), format);
    case managed::kTypeBoolean: return System::String::New(*static_cast<bool*>(payload) ? "True" : "False");
    case managed::kTypeChar: return System::String::NewUtf16(static_cast<char16_t*>(payload), 1);
    default: return value->ToString();
    }
}

managed::Ref<System::String> FormatObjects(System::String* format, managed::Array<System::Object>* args)
{
    if (format == nullptr)
        managed::RaiseArgumentNull("format");
    std::u16string out;
    std::u16string_view text = format->View();
    int32_t argumentCount = args ? args->get_Length() : 0;
    size_t i = 0;
    while (i < text.size())
    {
        char16_t c = text[i];
        if (c == u'}')
        {
            if (i + 1 < text.size() && text[i + 1] == u'}')
            {
                out.push_back(u'}');
                i += 2;
                continue;
            }
            RaiseFormat();
        }
        if (c != u'{')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'{')
        {
            out.push_back(u'{');
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        int64_t index = 0;
        bool digits = false;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && index < 1000000)
        {
            index = index * 10 + (text[i] - u'0');
            digits = true;
            ++i;
        }
        if (!digits || index >= argumentCount)
            RaiseFormat();
        int64_t alignment = 0;
        if (i < text.size() && text[i] == u',')
        {
            ++i;
            bool negative = i < text.size() && text[i] == u'-';
            if (negative)
                ++i;
            bool any = false;
            while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && alignment < 1000000)
            {
                alignment = alignment * 10 + (text[i] - u'0');
                any = true;
                ++i;
            }
            if (!any)
                RaiseFormat();
            if (negative)
                alignment = -alignment;
        }
        managed::Ref<System::String> itemFormat;
        if (i < text.size() && text[i] == u':')
        {
            size_t start = ++i;
            while (i < text.size() && text[i] != u'}')
                ++i;
            itemFormat = System::String::NewUtf16(text.data() + start, static_cast<int32_t>(i - start));
        }
        if (i >= text.size() || text[i] != u'}')
            RaiseFormat();
        ++i;
        managed::Ref<System::String> item = ObjectToString((*args)[static_cast<int32_t>(index)], itemFormat);
        std::u16string_view itemText = item ? item->View() : std::u16string_view();
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t pad = width > itemText.size() ? width - itemText.size() : 0;
        if (alignment > 0)
            out.append(pad, u' ');
        out.append(itemText);
        if (alignment < 0)
            out.append(pad, u' ');
        if (out.size() > 0x3fffffff)
            managed::RaiseOutOfMemory();
    }
    return System::String::NewUtf16(out.data(), static_cast<int32_t>(out.size()));
}

namespace
{
enum class ParseResult
{
    kOk,
    kFormat,
    kOverflow,
};

ParseResult ParseInteger(System::String* text, int64_t low, int64_t high, int64_t& value)
{
    std::u16string_view view = text->View();
    size_t i = 0;
    auto space = [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0d); };
    while (i < view.size() && space(view[i]))
        ++i;
    bool negative = false;
    if (i < view.size() && (view[i] == u'-' || view[i] == u'+'))
        negative = view[i++] == u'-';
    bool any = false;
    bool overflow = false;
    uint64_t magnitude = 0;
    while (i < view.size() && view[i] >= u'0' && view[i] <= u'9')
    {
        any = true;
        if (magnitude > (UINT64_MAX - 9) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + (view[i] - u'0');
        ++i;
    }
    while (i < view.size() && space(view[i]))
        ++i;
    if (!any || i != view.size())
        return ParseResult::kFormat;
    if (overflow || magnitude > uint64_t(INT64_MAX) + (negative ? 1 : 0))
        return ParseResult::kOverflow;
    int64_t signedValue = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    if (signedValue < low || signedValue > high)
        return ParseResult::kOverflow;
    value = signedValue;
    return ParseResult::kOk;
}

ParseResult ParseFloating(System::String* text, double& value)
{
    std::string utf8 = text->Trim()->ToUtf8();
    if (utf8 == "Infinity" || utf8 == "+Infinity")
    {
        value = INFINITY;
        return ParseResult::kOk;
    }
    if (utf8 == "-Infinity")
    {
        value = -INFINITY;
        return ParseResult::kOk;
    }
    if (utf8 == "NaN")
    {
        value = NAN;
        return ParseResult::kOk;
    }
    // Only the invariant number shape: sign, digits, point, exponent (no hex, no "inf").
    for (char c : utf8)
    {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return ParseResult::kFormat;
    }
    if (utf8.empty())
        return ParseResult::kFormat;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(utf8.c_str(), &end);
    if (end != utf8.c_str() + utf8.size())
        return ParseResult::kFormat;
    if (errno == ERANGE && std::isinf(value))
        return ParseResult::kOverflow;
    return ParseResult::kOk;
}

[[noreturn]] void RaiseParseOverflow(const char* typeName)
{
    managed::RaiseWithMessage(System::OverflowException::Class(), "Value was either too large or too small for %s.",
                              typeName);
}
} // namespace

namespace
{
int64_t ParseIntegerOrRaise(System::String* text, int64_t low, int64_t high, const char* typeName)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    int64_t value = 0;
    ParseResult result = ParseInteger(text, low, high, value);
    if (result == ParseResult::kFormat)
        RaiseFormat();
    if (result == ParseResult::kOverflow)
        RaiseParseOverflow(typeName);
    return value;
}
} // namespace

int32_t ParseInt32(System::String* text)
{
    return static_cast<int32_t>(ParseIntegerOrRaise(text, INT32_MIN, INT32_MAX, "an Int32"));
}

int64_t ParseInt64(System::String* text)
{
    return ParseIntegerOrRaise(text, INT64_MIN, INT64_MAX, "an Int64");
}

double ParseDouble(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    double value = 0;
    switch (ParseFloating(text, value))
    {
    case ParseResult::kOk: return value;
    case ParseResult::kFormat: RaiseFormat();
    case ParseResult::kOverflow: RaiseParseOverflow("a Double");
    }
    RaiseFormat();
}

bool TryParseInt32(System::String* text, int32_t& value)
{
    int64_t parsed = 0;
    value = 0;
    if (text == nullptr || ParseInteger(text, INT32_MIN, INT32_MAX, parsed) != ParseResult::kOk)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool TryParseDouble(System::String* text, double& value)
{
    value = 0;
    return text != nullptr && ParseFloating(text, value) == ParseResult::kOk;
}
} // namespace bcl

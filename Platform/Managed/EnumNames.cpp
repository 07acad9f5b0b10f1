// Enum constant names: a table per enum record, literal fields for reflection, and the
// class library's ToString and Parse over them.
#include "Platform/Managed/EnumNames.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace managed
{
namespace
{
struct EnumTable
{
    std::vector<EnumConstant> constants;  // in value order (unsigned, as the class library sorts)
    bool flags = false;
};

// Written at start-up by the registrars, read afterwards; native data only under the lock.
std::mutex s_TablesLock;
std::map<const ClassRecord*, EnumTable>& Tables()
{
    static std::map<const ClassRecord*, EnumTable> tables;
    return tables;
}

bool FindTable(const ClassRecord* klass, EnumTable& out)
{
    std::lock_guard<std::mutex> hold(s_TablesLock);
    auto it = Tables().find(klass);
    if (it == Tables().end())
        return false;
    out = it->second;
    return true;
}

uint8_t UnderlyingCode(const ClassRecord* klass)
{
    return klass->enumUnderlying ? klass->enumUnderlying->typeCode : uint8_t(kTypeI4);
}

// The value masked to the underlying type's width, so -1 in a byte enum is 255 and back.
int64_t Normalize(const ClassRecord* klass, int64_t value)
{
    switch (UnderlyingCode(klass))
    {
    case kTypeI1: return static_cast<int8_t>(value);
    case kTypeU1: return static_cast<uint8_t>(value);
    case kTypeI2: return static_cast<int16_t>(value);
    case kTypeU2: return static_cast<uint16_t>(value);
    case kTypeI4: return static_cast<int32_t>(value);
    case kTypeU4: return static_cast<uint32_t>(value);
    default: return value;
    }
}

bool FitsUnderlying(const ClassRecord* klass, int64_t value)
{
    return Normalize(klass, value) == value;
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (ignoreCase)
        {
            x = (x >= 'A' && x <= 'Z') ? static_cast<char>(x + 32) : x;
            y = (y >= 'A' && y <= 'Z') ? static_cast<char>(y + 32) : y;
        }
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

enum class ParseFailure
{
    None,
    Null,
    Empty,
    NotFound,
    Overflow,
};

ParseFailure TryParse(const ClassRecord* klass, System::String* text, bool ignoreCase, int64_t& value)
{
    value = 0;
    if (text == nullptr)
        return ParseFailure::Null;
    std::string utf8 = text->ToUtf8();
    std::string_view whole = Trimmed(utf8);
    if (whole.empty())
        return ParseFailure::Empty;
    if ((whole[0] >= '0' && whole[0] <= '9') || whole[0] == '-' || whole[0] == '+')
    {
        std::string number(whole);
        errno = 0;
        char* end = nullptr;
        long long parsed = std::strtoll(number.c_str(), &end, 10);
        if (end != number.c_str() + number.size())
            return ParseFailure::NotFound;
        if (errno == ERANGE || !FitsUnderlying(klass, parsed))
            return ParseFailure::Overflow;
        value = parsed;
        return ParseFailure::None;
    }
    EnumTable table;
    FindTable(klass, table);
    int64_t result = 0;
    while (!whole.empty())
    {
        size_t comma = whole.find(',');
        std::string_view name = Trimmed(whole.substr(0, comma));
        whole = comma == std::string_view::npos ? std::string_view() : whole.substr(comma + 1);
        auto found = std::find_if(table.constants.begin(), table.constants.end(),
                                  [&](const EnumConstant& c) { return SameName(c.name, name, ignoreCase); });
        if (found == table.constants.end())
            return ParseFailure::NotFound;
        result |= found->value;
    }
    value = Normalize(klass, result);
    return ParseFailure::None;
}

Ref<System::Object> BoxedEnumToString(System::Object* self)
{
    const ClassRecord* klass = self->m_Class;
    int64_t value = 0;
    const unsigned char* payload = reinterpret_cast<const unsigned char*>(self) + kObjectHeaderSize;
    switch (UnderlyingCode(klass))
    {
    case kTypeI1: value = *reinterpret_cast<const int8_t*>(payload); break;
    case kTypeU1: value = *reinterpret_cast<const uint8_t*>(payload); break;
    case kTypeI2: value = *reinterpret_cast<const int16_t*>(payload); break;
    case kTypeU2: value = *reinterpret_cast<const uint16_t*>(payload); break;
    case kTypeU4: value = *reinterpret_cast<const uint32_t*>(payload); break;
    case kTypeI8:
    case kTypeU8: value = *reinterpret_cast<const int64_t*>(payload); break;
    default: value = *reinterpret_cast<const int32_t*>(payload); break;
    }
    Ref<System::String> text = EnumToString(klass, value);
    return Ref<System::Object>(reinterpret_cast<System::Object*>(text.Get()));
}
} // namespace

void RegisterEnumNames(const ClassRecord* enumClass, std::initializer_list<EnumConstant> constants, bool flags)
{
    std::lock_guard<std::mutex> hold(s_TablesLock);
    EnumTable& table = Tables()[enumClass];
    if (!table.constants.empty())
        return;
    table.flags = flags;
    table.constants.assign(constants.begin(), constants.end());
    std::stable_sort(table.constants.begin(), table.constants.end(), [](const EnumConstant& a, const EnumConstant& b) {
        return static_cast<uint64_t>(a.value) < static_cast<uint64_t>(b.value);
    });
    auto* record = const_cast<ClassRecord*>(enumClass);
    for (const EnumConstant& constant : constants)
    {
        auto* storage = new int64_t(constant.value);  // the literal's value; records live for the process
        AddFieldRecord(record, constant.name, &record->byValue, -1,
                       uint16_t(kFieldAttrPublic | kFieldAttrStatic | kFieldAttrLiteral), storage);
    }
    record->ops.toString = &BoxedEnumToString;
}

bool HasEnumNames(const ClassRecord* enumClass)
{
    EnumTable table;
    return FindTable(enumClass, table);
}

Ref<System::String> EnumToString(const ClassRecord* enumClass, int64_t value)
{
    EnumTable table;
    FindTable(enumClass, table);
    value = Normalize(enumClass, value);
    for (const EnumConstant& constant : table.constants)
    {
        if (constant.value == value)
            return System::String::New(constant.name);
    }
    if (table.flags && value != 0)
    {
        // The largest constants first, as the class library takes them; written smallest first.
        std::vector<const char*> names;
        uint64_t rest = static_cast<uint64_t>(value);
        for (auto it = table.constants.rbegin(); it != table.constants.rend(); ++it)
        {
            uint64_t bits = static_cast<uint64_t>(it->value);
            if (bits != 0 && (rest & bits) == bits)
            {
                rest -= bits;
                names.push_back(it->name);
            }
        }
        if (rest == 0)
        {
            std::string text;
            for (auto it = names.rbegin(); it != names.rend(); ++it)
                text.append(text.empty() ? "" : ", ").append(*it);
            return System::String::New(text);
        }
    }
    const ClassRecord* underlying = enumClass->enumUnderlying;
    if (underlying && underlying->typeCode == kTypeU8)
        return System::String::New(std::to_string(static_cast<uint64_t>(value)));
    return System::String::New(std::to_string(value));
}

int64_t EnumParse(const ClassRecord* enumClass, System::String* text, bool ignoreCase)
{
    int64_t value = 0;
    switch (TryParse(enumClass, text, ignoreCase, value))
    {
    case ParseFailure::None:
        return value;
    case ParseFailure::Null:
        RaiseArgumentNull("value");
    case ParseFailure::Empty:
        RaiseArgument("Must specify valid information for parsing in the string.");
    case ParseFailure::Overflow:
        RaiseWithMessage(System::OverflowException::Class(), "Value was either too large or too small for an %s.",
                         enumClass->enumUnderlying ? enumClass->enumUnderlying->name.c_str() : "Int32");
    case ParseFailure::NotFound:
        break;
    }
    RaiseWithMessage(System::ArgumentException::Class(), "Requested value '%s' was not found.",
                     text->ToUtf8().c_str());
}

bool EnumTryParse(const ClassRecord* enumClass, System::String* text, bool ignoreCase, int64_t& value)
{
    return TryParse(enumClass, text, ignoreCase, value) == ParseFailure::None;
}

bool EnumIsDefined(const ClassRecord* enumClass, int64_t value)
{
    EnumTable table;
    FindTable(enumClass, table);
    return std::any_of(table.constants.begin(), table.constants.end(),
                       [&](const EnumConstant& c) { return c.value == Normalize(enumClass, value); });
}

std::vector<EnumConstant> EnumConstants(const ClassRecord* enumClass)
{
    EnumTable table;
    FindTable(enumClass, table);
    return table.constants;
}
} // namespace managed

// The JSON mapper over RapidJSON and the class records.
#include "Platform/Bcl/Json/JsonMapper.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"

namespace bcl::json
{
namespace
{
using managed::ClassRecord;
using managed::FieldRecord;

// The serialized fields of a record, prepared once per class.
struct RecordLayout
{
    std::vector<const FieldRecord*> fields;  // base fields first
    std::unordered_map<std::string_view, const FieldRecord*> byName;
};

const RecordLayout& LayoutOf(const ClassRecord* klass)
{
    static std::mutex mutex;
    static std::unordered_map<const ClassRecord*, std::unique_ptr<RecordLayout>> layouts;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<RecordLayout>& slot = layouts[klass];
    if (!slot)
    {
        slot = std::make_unique<RecordLayout>();
        std::vector<const ClassRecord*> chain;
        for (const ClassRecord* c = klass; c != nullptr && c != System::Object::Class(); c = c->parent)
            chain.insert(chain.begin(), c);
        for (const ClassRecord* c : chain)
            for (const FieldRecord* field : c->fields)
            {
                const uint16_t a = field->attributes;
                if ((a & managed::kFieldAttrStatic) || (a & managed::kFieldAttrNotSerialized) ||
                    (a & managed::kFieldAttrAccessMask) != managed::kFieldAttrPublic || field->type->byRef)
                    continue;
                slot->fields.push_back(field);
                slot->byName[field->name] = field;  // a field hiding a base field of the same name wins
            }
    }
    return *slot;
}

[[noreturn]] void RaiseMismatch(const char* expected, const ClassRecord* klass)
{
    managed::RaiseWithMessage(System::InvalidCastException::Class(), "JSON value is not %s for type '%s'.", expected,
                              klass->fullName.c_str());
}

[[noreturn]] void RaiseOutOfRange(const ClassRecord* klass)
{
    managed::RaiseWithMessage(System::OverflowException::Class(), "JSON number is out of range for type '%s'.",
                              klass->fullName.c_str());
}

[[noreturn]] void RaiseTooDeep()
{
    managed::RaiseNotSupported("JSON value is nested too deeply.");
}

const ClassRecord* Underlying(const ClassRecord* klass)
{
    return klass->isEnum && klass->enumUnderlying != nullptr ? klass->enumUnderlying : klass;
}

bool IsReferenceSlot(const ClassRecord* klass)
{
    return !klass->isValueType;
}

// ---- Writing ----

void WriteStored(TextWriter& writer, const ClassRecord* klass, const void* address, int depth);

void WriteDouble(TextWriter& writer, double value)
{
    if (!std::isfinite(value))
        managed::RaiseNotSupported("NaN and infinities have no JSON form.");
    writer.Double(value);
}

void WriteString(TextWriter& writer, const System::String* text)
{
    std::string utf8 = managed::Utf16ToUtf8(text->Chars(), static_cast<size_t>(text->get_Length()), true);
    writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void WriteRecord(TextWriter& writer, const ClassRecord* klass, const unsigned char* base, int depth)
{
    writer.StartObject();
    for (const FieldRecord* field : LayoutOf(klass).fields)
    {
        writer.Key(field->name.data(), static_cast<rapidjson::SizeType>(field->name.size()));
        int32_t offset = field->offset - (klass->isValueType ? static_cast<int32_t>(managed::kObjectHeaderSize) : 0);
        WriteStored(writer, field->type->klass, base + offset, depth + 1);
    }
    writer.EndObject();
}

void WriteObjectAt(TextWriter& writer, System::Object* value, int depth)
{
    if (depth > kMaxDepth)
        RaiseTooDeep();
    if (value == nullptr)
    {
        writer.Null();
        return;
    }
    const ClassRecord* klass = value->GetClass();
    if (klass == System::String::Class())
    {
        WriteString(writer, reinterpret_cast<System::String*>(value));
        return;
    }
    if (klass->isValueType)
    {
        WriteStored(writer, klass, managed::BoxPayload(value), depth);
        return;
    }
    if (klass->isArray)
    {
        auto* array = reinterpret_cast<System::Array*>(value);
        const ClassRecord* element = klass->elementClass;
        writer.StartArray();
        for (int32_t i = 0; i < array->get_Length(); ++i)
        {
            if (IsReferenceSlot(element))
                WriteObjectAt(writer, managed::ArrayGetReference(array, i), depth + 1);
            else
                WriteStored(writer, element, array->ElementAddress(i), depth + 1);
        }
        writer.EndArray();
        return;
    }
    if (klass->IsSubclassOf(System::Delegate::Class()))
        managed::RaiseNotSupported("Delegates have no JSON form.");
    WriteRecord(writer, klass, reinterpret_cast<const unsigned char*>(value), depth);
}

void WriteStored(TextWriter& writer, const ClassRecord* klass, const void* address, int depth)
{
    if (depth > kMaxDepth)
        RaiseTooDeep();
    if (IsReferenceSlot(klass))
    {
        WriteObjectAt(writer, *static_cast<System::Object* const*>(address), depth);
        return;
    }
    switch (Underlying(klass)->typeCode)
    {
    case managed::kTypeBoolean: writer.Bool(*static_cast<const bool*>(address)); return;
    case managed::kTypeChar:
    {
        std::string utf8 = managed::Utf16ToUtf8(static_cast<const char16_t*>(address), 1, true);
        writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
        return;
    }
    case managed::kTypeI1: writer.Int(*static_cast<const int8_t*>(address)); return;
    case managed::kTypeU1: writer.Uint(*static_cast<const uint8_t*>(address)); return;
    case managed::kTypeI2: writer.Int(*static_cast<const int16_t*>(address)); return;
    case managed::kTypeU2: writer.Uint(*static_cast<const uint16_t*>(address)); return;
    case managed::kTypeI4: writer.Int(*static_cast<const int32_t*>(address)); return;
    case managed::kTypeU4: writer.Uint(*static_cast<const uint32_t*>(address)); return;
    case managed::kTypeI8: writer.Int64(*static_cast<const int64_t*>(address)); return;
    case managed::kTypeU8: writer.Uint64(*static_cast<const uint64_t*>(address)); return;
    case managed::kTypeR4: WriteDouble(writer, static_cast<double>(*static_cast<const float*>(address))); return;
    case managed::kTypeR8: WriteDouble(writer, *static_cast<const double*>(address)); return;
    case managed::kTypeI:
    case managed::kTypeU:
    case managed::kTypePtr: managed::RaiseNotSupported("Pointers have no JSON form.");
    default: break;
    }
    // A struct: its fields, the payload at the address.
    WriteRecord(writer, klass, static_cast<const unsigned char*>(address), depth);
}

// ---- Reading ----

void ReadStored(const rapidjson::Value& json, const ClassRecord* klass, void* address, int depth);
managed::Ref<System::Object> ReadObjectAt(const rapidjson::Value& json, const ClassRecord* klass, int depth);

template <typename T>
T ReadInteger(const rapidjson::Value& json, const ClassRecord* klass)
{
    constexpr bool isSigned = std::is_signed_v<T>;
    if (json.IsInt64())
    {
        int64_t value = json.GetInt64();
        if constexpr (isSigned)
        {
            if (value < int64_t(std::numeric_limits<T>::min()) || value > int64_t(std::numeric_limits<T>::max()))
                RaiseOutOfRange(klass);
        }
        else if (value < 0 || uint64_t(value) > uint64_t(std::numeric_limits<T>::max()))
            RaiseOutOfRange(klass);
        return static_cast<T>(value);
    }
    if (json.IsUint64())  // above the signed 64-bit range
    {
        if (json.GetUint64() > uint64_t(std::numeric_limits<T>::max()))
            RaiseOutOfRange(klass);
        return static_cast<T>(json.GetUint64());
    }
    if (json.IsDouble())
    {
        // An integral floating number (5.0) still reads as an integer.
        double value = json.GetDouble();
        if (value != std::floor(value))
            RaiseMismatch("an integer", klass);
        if (!(value >= double(std::numeric_limits<T>::min()) && value < std::ldexp(1.0, sizeof(T) * 8 - isSigned)))
            RaiseOutOfRange(klass);
        return static_cast<T>(value);
    }
    RaiseMismatch("a number", klass);
}

void ReadRecordInto(const rapidjson::Value& json, const ClassRecord* klass, unsigned char* base, int depth)
{
    if (!json.IsObject())
        RaiseMismatch("an object", klass);
    const RecordLayout& layout = LayoutOf(klass);
    for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member)
    {
        auto found = layout.byName.find(std::string_view(member->name.GetString(), member->name.GetStringLength()));
        if (found == layout.byName.end())
            continue;
        const FieldRecord* field = found->second;
        int32_t offset = field->offset - (klass->isValueType ? static_cast<int32_t>(managed::kObjectHeaderSize) : 0);
        ReadStored(member->value, field->type->klass, base + offset, depth + 1);
    }
}

managed::Ref<System::Object> ReadArray(const rapidjson::Value& json, const ClassRecord* klass, int depth)
{
    if (!json.IsArray())
        RaiseMismatch("an array", klass);
    const ClassRecord* element = klass->elementClass;
    managed::Ref<System::Array> array = managed::NewArray(element, static_cast<int32_t>(json.Size()));
    if (array == nullptr)
        managed::RaiseOutOfMemory();
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i)
    {
        if (IsReferenceSlot(element))
        {
            managed::Ref<System::Object> item = ReadObjectAt(json[i], element, depth + 1);
            managed::ArraySetReference(array, static_cast<int32_t>(i), item);
        }
        else
            ReadStored(json[i], element, array->ElementAddress(static_cast<int32_t>(i)), depth + 1);
    }
    return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(array.Detach()), managed::kAdopt);
}

managed::Ref<System::Object> ReadObjectAt(const rapidjson::Value& json, const ClassRecord* klass, int depth)
{
    if (depth > kMaxDepth)
        RaiseTooDeep();
    if (klass->isValueType)
    {
        managed::Ref<System::Object> box = managed::NewObject(klass);
        if (box == nullptr)
            RaiseMismatch("a value", klass);
        ReadStored(json, klass, managed::BoxPayload(box), depth);
        return box;
    }
    if (json.IsNull())
        return nullptr;
    if (klass == System::String::Class())
    {
        if (!json.IsString())
            RaiseMismatch("a string", klass);
        return managed::Ref<System::Object>(System::String::New(json.GetString(), json.GetStringLength()));
    }
    if (klass->isArray)
        return ReadArray(json, klass, depth);
    if (klass == System::Object::Class() || klass->isInterface || klass->IsAbstract() ||
        klass->IsSubclassOf(System::Delegate::Class()))
        RaiseMismatch("readable", klass);
    if (!json.IsObject())
        RaiseMismatch("an object", klass);
    managed::Ref<System::Object> record = managed::NewObject(klass);
    if (record == nullptr)
        RaiseMismatch("readable", klass);
    managed::Ref<System::Object> exception;
    managed::RunDefaultConstructor(record, &exception);
    if (exception)
        managed::Raise(reinterpret_cast<System::Exception*>(exception.Get()));
    ReadRecordInto(json, klass, reinterpret_cast<unsigned char*>(record.Get()), depth);
    return record;
}

void ReadStored(const rapidjson::Value& json, const ClassRecord* klass, void* address, int depth)
{
    if (depth > kMaxDepth)
        RaiseTooDeep();
    if (IsReferenceSlot(klass))
    {
        managed::Ref<System::Object> value = ReadObjectAt(json, klass, depth);
        *static_cast<managed::Ref<System::Object>*>(address) = value;
        return;
    }
    switch (Underlying(klass)->typeCode)
    {
    case managed::kTypeBoolean:
        if (!json.IsBool())
            RaiseMismatch("true or false", klass);
        *static_cast<bool*>(address) = json.GetBool();
        return;
    case managed::kTypeChar:
    {
        if (!json.IsString())
            RaiseMismatch("a string", klass);
        std::u16string chars = managed::Utf8ToUtf16(json.GetString(), json.GetStringLength());
        if (chars.size() != 1)
            RaiseMismatch("one character", klass);
        *static_cast<char16_t*>(address) = chars[0];
        return;
    }
    case managed::kTypeI1: *static_cast<int8_t*>(address) = ReadInteger<int8_t>(json, klass); return;
    case managed::kTypeU1: *static_cast<uint8_t*>(address) = ReadInteger<uint8_t>(json, klass); return;
    case managed::kTypeI2: *static_cast<int16_t*>(address) = ReadInteger<int16_t>(json, klass); return;
    case managed::kTypeU2: *static_cast<uint16_t*>(address) = ReadInteger<uint16_t>(json, klass); return;
    case managed::kTypeI4: *static_cast<int32_t*>(address) = ReadInteger<int32_t>(json, klass); return;
    case managed::kTypeU4: *static_cast<uint32_t*>(address) = ReadInteger<uint32_t>(json, klass); return;
    case managed::kTypeI8: *static_cast<int64_t*>(address) = ReadInteger<int64_t>(json, klass); return;
    case managed::kTypeU8: *static_cast<uint64_t*>(address) = ReadInteger<uint64_t>(json, klass); return;
    case managed::kTypeR4:
    {
        if (!json.IsNumber())
            RaiseMismatch("a number", klass);
        double value = json.GetDouble();
        if (std::fabs(value) > FLT_MAX)
            RaiseOutOfRange(klass);
        *static_cast<float*>(address) = static_cast<float>(value);
        return;
    }
    case managed::kTypeR8:
        if (!json.IsNumber())
            RaiseMismatch("a number", klass);
        *static_cast<double*>(address) = json.GetDouble();
        return;
    case managed::kTypeI:
    case managed::kTypeU:
    case managed::kTypePtr: RaiseMismatch("readable", klass);
    default: break;
    }
    // A struct: read into a fresh box, then copy the payload over the stored value.
    managed::Ref<System::Object> box = managed::NewObject(klass);
    if (box == nullptr)
        RaiseMismatch("readable", klass);
    ReadRecordInto(json, klass, static_cast<unsigned char*>(managed::BoxPayload(box)), depth);
    if (klass->ops.copyValue != nullptr)
        klass->ops.copyValue(address, managed::BoxPayload(box));
    else
        std::memcpy(address, managed::BoxPayload(box), klass->valueSize);
}
} // namespace

namespace
{
// The characters the nesting scan stops at, outside strings and inside them.
struct NestingCharacters
{
    bool outside[256] = {};
    bool inside[256] = {};
    constexpr NestingCharacters()
    {
        for (unsigned char c : {'"', '[', '{', ']', '}'})
            outside[c] = true;
        inside[static_cast<unsigned char>('"')] = inside[static_cast<unsigned char>('\\')] = true;
    }
};
constexpr NestingCharacters kNesting;
} // namespace

bool NestingWithin(const char* text, size_t length, int maxDepth)
{
    // Runs of characters that change nothing are skipped in a tight loop: most of a message is such runs.
    int depth = 0;
    size_t i = 0;
    for (;;)
    {
        while (i < length && !kNesting.outside[static_cast<unsigned char>(text[i])])
            ++i;
        if (i >= length)
            return true;
        const char c = text[i++];
        if (c == '"')
        {
            for (;;)
            {
                while (i < length && !kNesting.inside[static_cast<unsigned char>(text[i])])
                    ++i;
                if (i >= length)
                    return true;
                if (text[i++] == '"')
                    break;
                ++i; // the escaped character
            }
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else
            --depth;
    }
}

void WriteObject(TextWriter& writer, System::Object* value)
{
    WriteObjectAt(writer, value, 0);
}

managed::Ref<System::Object> ReadObject(const rapidjson::Value& json, const managed::ClassRecord* klass)
{
    return ReadObjectAt(json, klass, 0);
}

std::string TextForm(const rapidjson::Value& json)
{
    char buffer[64];
    switch (json.GetType())
    {
    case rapidjson::kNullType: return std::string();
    case rapidjson::kFalseType: return "False";
    case rapidjson::kTrueType: return "True";
    case rapidjson::kStringType: return std::string(json.GetString(), json.GetStringLength());
    case rapidjson::kNumberType:
        if (json.IsInt64())
            std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(json.GetInt64()));
        else if (json.IsUint64())
            std::snprintf(buffer, sizeof(buffer), "%llu", static_cast<unsigned long long>(json.GetUint64()));
        else
        {
            std::snprintf(buffer, sizeof(buffer), "%.15G", json.GetDouble());
            if (std::strcmp(buffer, "-0") == 0)
                return "0";
        }
        return buffer;
    default: return CompactText(json);
    }
}
} // namespace bcl::json

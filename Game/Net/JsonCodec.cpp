// Writing and reading the JSON text of a message.
#include "Game/Net/JsonCodec.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "Game/Net/ProtocolTexts.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Json/JsonMapper.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"

ORVEL_DEFINE_CLASS(JsonCodec, System::Object, "Assembly-CSharp.dll", "", "JsonCodec")
{
}

namespace
{
using bcl::json::TextWriter;
using managed::ClassRecord;
using managed::Ref;
using System::Object;
using System::String;

// ---- The wire types ----

struct WireTypes
{
    std::mutex mutex;
    std::unordered_map<std::string, const ClassRecord*> byName;
};

WireTypes& Types()
{
    static WireTypes* const types = [] {
        auto* t = new WireTypes();
        t->byName[ProtocolTexts::kTypeBoolean] = managed::core::Boolean();
        return t;
    }();
    return *types;
}

// ---- Writing ----

void WriteKey(TextWriter& writer, const char* key)
{
    writer.Key(key, static_cast<rapidjson::SizeType>(std::strlen(key)));
}

void WriteString(TextWriter& writer, String* text)
{
    std::string utf8 = managed::Utf16ToUtf8(text->Chars(), static_cast<size_t>(text->get_Length()), true);
    writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// A lone floating value: the general form with "." and up to the given significant digits,
// exponent form ("E+20", "E-05") for very large or small magnitudes.
void WriteGeneral(TextWriter& writer, double value, int digits)
{
    if (!std::isfinite(value))
        managed::RaiseNotSupported("NaN and infinities have no JSON form.");
    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%.*G", digits, value);
    if (std::strcmp(buffer, "-0") == 0)
        length = std::snprintf(buffer, sizeof(buffer), "0");
    writer.RawValue(buffer, static_cast<size_t>(length), rapidjson::kNumberType);
}

// The tag of a value of exactly a primitive class, or of an array of one; null for other kinds.
struct KindTag
{
    const ClassRecord* (*klass)();
    const char* valueTag;
    const char* arrayTag;
};

const char* TagOf(const ClassRecord* klass, bool array)
{
    namespace P = ProtocolTexts;
    static const KindTag tags[] = {
        {&managed::core::Byte, P::kTagByte, P::kTagByteArray},
        {&managed::core::SByte, P::kTagByte, P::kTagByteArray},
        {&managed::core::Int16, P::kTagShort, P::kTagShortArray},
        {&managed::core::Int32, P::kTagInt, P::kTagIntArray},
        {&managed::core::Int64, P::kTagLong, P::kTagLongArray},
        {&managed::core::Single, P::kTagFloat, P::kTagFloatArray},
        {&managed::core::Double, P::kTagDouble, P::kTagDoubleArray},
        {&String::Class, P::kTagString, P::kTagStringArray},
    };
    for (const KindTag& tag : tags)
        if (tag.klass() == klass)
            return array ? tag.arrayTag : tag.valueTag;
    return nullptr;
}

void WriteElement(TextWriter& writer, Object* value)
{
    writer.StartObject();
    const ClassRecord* klass = value == nullptr ? nullptr : value->GetClass();
    const char* tag = nullptr;
    if (value == nullptr)
    {
        WriteKey(writer, ProtocolTexts::kTagNull);
        writer.Null();
    }
    else if ((tag = TagOf(klass, false)) != nullptr)
    {
        WriteKey(writer, tag);
        if (klass == String::Class())
            WriteString(writer, reinterpret_cast<String*>(value));
        else if (klass == managed::core::Single())
            WriteGeneral(writer, managed::Unbox<float>(value), 7);
        else if (klass == managed::core::Double())
            WriteGeneral(writer, managed::Unbox<double>(value), 15);
        else
            bcl::json::WriteObject(writer, value);  // an integer: plain decimal
    }
    else if (klass->isArray && (tag = TagOf(klass->elementClass, true)) != nullptr)
    {
        // Arrays of numbers and texts are written by the JSON writer.
        WriteKey(writer, tag);
        bcl::json::WriteObject(writer, value);
    }
    else
    {
        // Any other kind under its full type name, in the JSON mapper's form.
        std::string name = managed::GetTypeName(&klass->byValue);
        writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        bcl::json::WriteObject(writer, value);
    }
    writer.EndObject();
}

// ---- Reading ----

[[noreturn]] void RaiseMalformed(const char* what)
{
    managed::RaiseWithMessage(System::FormatException::Class(), "The message is malformed: %s.", what);
}

Ref<String> TextOf(const rapidjson::Value& json)
{
    if (json.IsString())
        return String::New(json.GetString(), json.GetStringLength());
    std::string text = bcl::json::TextForm(json);
    return String::New(text);
}

// The tags are literals: their length is known, so most mismatches end at the length compare.
template <size_t N>
bool TagIs(const rapidjson::Value& name, const char (&tag)[N])
{
    return name.GetStringLength() == N - 1 && std::memcmp(name.GetString(), tag, N - 1) == 0;
}

// A number of a tag's kind from a JSON value's text form. A JSON integer's text form is its exact
// digits, so integer kinds take it without going through text.
template <typename T>
T ParseNumber(const rapidjson::Value& json)
{
    if constexpr (std::is_integral_v<T>)
    {
        if (json.IsInt64() || json.IsUint64())
        {
            const bool fits = json.IsInt64() ? json.GetInt64() >= int64_t(std::numeric_limits<T>::min()) &&
                                                   json.GetInt64() <= int64_t(std::numeric_limits<T>::max())
                                             : json.GetUint64() <= uint64_t(std::numeric_limits<T>::max());
            if (!fits)
                managed::RaiseWithMessage(System::OverflowException::Class(), "%s",
                                          "Value was either too large or too small for its type.");
            return json.IsInt64() ? static_cast<T>(json.GetInt64()) : static_cast<T>(json.GetUint64());
        }
    }
    Ref<String> text = TextOf(json);
    if constexpr (std::is_same_v<T, uint8_t>)
        return bcl::ParseByte(text);
    else if constexpr (std::is_same_v<T, int16_t>)
        return bcl::ParseInt16(text);
    else if constexpr (std::is_same_v<T, int32_t>)
        return bcl::ParseInt32(text);
    else if constexpr (std::is_same_v<T, int64_t>)
        return bcl::ParseInt64(text);
    else if constexpr (std::is_same_v<T, float>)
        return bcl::ParseSingle(text);
    else
        return bcl::ParseDouble(text);
}

template <typename T>
Ref<Object> ReadNumberArray(const rapidjson::Value& json)
{
    if (!json.IsArray())
        RaiseMalformed("an array tag without an array");
    auto array = managed::Array<T>::New(static_cast<int32_t>(json.Size()));
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i)
        if (!json[i].IsNull())
            (*array)[static_cast<int32_t>(i)] = ParseNumber<T>(json[i]);
    return Ref<Object>(reinterpret_cast<Object*>(array.Detach()), managed::kAdopt);
}

Ref<Object> ReadElement(const rapidjson::Value& element)
{
    namespace P = ProtocolTexts;
    if (!element.IsObject() || element.MemberCount() == 0)
        RaiseMalformed("an element that is not an object with a member");
    // The first member decides; further members are ignored.
    const auto& member = *element.MemberBegin();
    const rapidjson::Value& tag = member.name;
    const rapidjson::Value& value = member.value;
    if (TagIs(tag, P::kTagNull))
        return nullptr;
    if (value.IsNull())
        RaiseMalformed("a null value under a tag other than the null tag");
    if (TagIs(tag, P::kTagString))
        return Ref<Object>(TextOf(value));
    if (TagIs(tag, P::kTagByte))
        return managed::Box(ParseNumber<uint8_t>(value));
    if (TagIs(tag, P::kTagShort))
        return managed::Box(ParseNumber<int16_t>(value));
    if (TagIs(tag, P::kTagInt))
        return managed::Box(ParseNumber<int32_t>(value));
    if (TagIs(tag, P::kTagLong))
        return managed::Box(ParseNumber<int64_t>(value));
    if (TagIs(tag, P::kTagFloat))
        return managed::Box(ParseNumber<float>(value));
    if (TagIs(tag, P::kTagDouble))
        return managed::Box(ParseNumber<double>(value));
    if (TagIs(tag, P::kTagByteArray))
        return ReadNumberArray<uint8_t>(value);
    if (TagIs(tag, P::kTagShortArray))
        return ReadNumberArray<int16_t>(value);
    if (TagIs(tag, P::kTagIntArray))
        return ReadNumberArray<int32_t>(value);
    if (TagIs(tag, P::kTagLongArray))
        return ReadNumberArray<int64_t>(value);
    if (TagIs(tag, P::kTagFloatArray))
        return ReadNumberArray<float>(value);
    if (TagIs(tag, P::kTagDoubleArray))
        return ReadNumberArray<double>(value);
    if (TagIs(tag, P::kTagStringArray))
    {
        if (!value.IsArray())
            RaiseMalformed("an array tag without an array");
        auto texts = managed::Array<String>::New(static_cast<int32_t>(value.Size()));
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
            if (!value[i].IsNull())
                (*texts)[static_cast<int32_t>(i)] = TextOf(value[i]);
        return Ref<Object>(reinterpret_cast<Object*>(texts.Detach()), managed::kAdopt);
    }
    const ClassRecord* type = JsonCodec::ResolveWireType(std::string_view(tag.GetString(), tag.GetStringLength()));
    if (type == nullptr)
        RaiseMalformed("an unknown type name");
    return bcl::json::ReadObject(value, type);
}
} // namespace

void JsonCodec::WriteMessageText(MessageTable* message, std::string& json)
{
    managed::NullCheck(message);
    Ref<Object> command;
    if (!message->TryGetValue(ORVEL_STR(ProtocolTexts::kCommandKey), command) || command == nullptr)
        RaiseMalformed("no command");
    Ref<Object> data;
    message->TryGetValue(ORVEL_STR(ProtocolTexts::kDataKey), data);
    if (data != nullptr && data->GetClass() != DataArray::Class())
        RaiseMalformed("a data value that is not an array of values");

    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    writer.StartObject();
    WriteKey(writer, ProtocolTexts::kCommandKey);
    if (command->GetClass() == String::Class())
        WriteString(writer, reinterpret_cast<String*>(command.Get()));
    else
        WriteString(writer, command->ToString().Borrow());
    WriteKey(writer, ProtocolTexts::kDataKey);
    writer.StartArray();
    if (data != nullptr)
        for (Ref<Object>& value : *reinterpret_cast<DataArray*>(data.Get()))
            WriteElement(writer, value);
    writer.EndArray();
    writer.EndObject();
    json.assign(buffer.GetString(), buffer.GetSize());
}

Ref<String> JsonCodec::WriteMessage(MessageTable* message)
{
    std::string json;
    WriteMessageText(message, json);
    return String::New(json);
}

Ref<MessageTable> JsonCodec::ReadMessageText(const char* json, size_t length)
{
    if (!bcl::json::NestingWithin(json, length, bcl::json::kMaxDepth))
        RaiseMalformed("nested too deeply");
    rapidjson::Document document;
    if (!bcl::json::ParseText(document, json, length) || !document.IsObject())
        RaiseMalformed("not a JSON object");

    auto message = managed::New<MessageTable>();
    bool hasCommand = false;
    bool hasData = false;
    // Members by index: comparing RapidJSON's member iterators is ambiguous in C++20.
    const auto members = document.MemberBegin();
    for (rapidjson::SizeType index = 0; index < document.MemberCount(); ++index)
    {
        const auto* member = &members[index];
        const rapidjson::Value& value = member->value;
        if (TagIs(member->name, ProtocolTexts::kCommandKey))
        {
            String* key = ORVEL_STR(ProtocolTexts::kCommandKey);
            hasCommand = true;
            message->set_Item(key, value.IsNull() ? nullptr : Ref<Object>(TextOf(value)));
        }
        else if (TagIs(member->name, ProtocolTexts::kDataKey))
        {
            String* key = ORVEL_STR(ProtocolTexts::kDataKey);
            hasData = true;
            // A data member that is not an array reads as an empty array.
            const rapidjson::SizeType count = value.IsArray() ? value.Size() : 0;
            auto data = DataArray::New(static_cast<int32_t>(count));
            for (rapidjson::SizeType i = 0; i < count; ++i)
                (*data)[static_cast<int32_t>(i)] = ReadElement(value[i]);
            message->set_Item(key, Ref<Object>(reinterpret_cast<Object*>(data.Get())));
        }
        else
        {
            // Other members stay as their raw JSON text; nothing reads them.
            Ref<String> key = String::New(member->name.GetString(), member->name.GetStringLength());
            message->set_Item(key, Ref<Object>(String::New(bcl::json::CompactText(value))));
        }
    }
    if (!hasCommand)
        RaiseMalformed("no command member");
    if (!hasData)
        RaiseMalformed("no data member");
    return message;
}

Ref<MessageTable> JsonCodec::ReadMessage(String* json)
{
    managed::NullCheck(json);
    std::string utf8 = json->ToUtf8();
    return ReadMessageText(utf8.data(), utf8.size());
}

void JsonCodec::RegisterWireType(const ClassRecord* klass)
{
    if (klass == nullptr)
        return;
    WireTypes& types = Types();
    std::lock_guard<std::mutex> lock(types.mutex);
    types.byName[klass->fullName] = klass;
}

const ClassRecord* JsonCodec::ResolveWireType(std::string_view name)
{
    WireRecords::RegisterAll();
    WireTypes& types = Types();
    const bool isArray = name.size() > 2 && name.substr(name.size() - 2) == "[]";
    const std::string elementName(isArray ? name.substr(0, name.size() - 2) : name);
    const ClassRecord* element = nullptr;
    {
        std::lock_guard<std::mutex> lock(types.mutex);
        auto found = types.byName.find(elementName);
        if (found != types.byName.end())
            element = found->second;
    }
    if (element == nullptr)
        return nullptr;
    return isArray ? element->GetArrayClass() : element;
}

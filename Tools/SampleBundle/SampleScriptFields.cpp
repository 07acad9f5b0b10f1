#include "Tools/SampleBundle/SampleScriptFields.h"

#include <cstdio>
#include <set>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplescript
{
namespace
{
using managed::ClassRecord;
using managed::FieldRecord;

// Engine value types by full name and the floats they hold.
struct FieldsValueType
{
    const char* fullName;
    int32_t floats;
};
const FieldsValueType kFieldsValueTypes[] = {
    {"OrvelEngine.Vector2", 2}, {"OrvelEngine.Vector3", 3}, {"OrvelEngine.Vector4", 4},
    {"OrvelEngine.Quaternion", 4}, {"OrvelEngine.Rect", 4}, {"OrvelEngine.Color", 4},
    {"OrvelEngine.Bounds", 6}, {"OrvelEngine.Matrix4x4", 16},
};

bool FieldsUnserializedPrimitive(uint8_t code)
{
    return code == managed::kTypeChar || code == managed::kTypeI2 || code == managed::kTypeU2 ||
           code == managed::kTypeU4 || code == managed::kTypeI8 || code == managed::kTypeU8;
}

bool FieldsIsEngineObject(const ClassRecord* klass)
{
    static const ClassRecord* engineObject = managed::ClassFromFullName("OrvelEngine.Object");
    return klass != nullptr && engineObject != nullptr && klass->IsSubclassOf(engineObject);
}

bool FieldsIsList(const ClassRecord* klass)
{
    return klass != nullptr && klass->isGenericInstance && klass->genericDefinition != nullptr &&
           klass->genericDefinition->fullName == "System.Collections.Generic.List`1";
}

bool FieldsIsNestedSerializable(const ClassRecord* klass)
{
    return klass != nullptr && (klass->typeAttributes & managed::kTypeAttrSerializable) != 0 && !klass->IsAbstract() &&
           !klass->isInterface && klass->image != managed::GetCorlibImage() && !FieldsIsEngineObject(klass);
}

bool FieldsHasSerializeField(const FieldRecord& field)
{
    for (const managed::AttributeRecord& attribute : field.customAttributes)
        if (attribute.klass != nullptr && attribute.klass->fullName == "OrvelEngine.SerializeField")
            return true;
    return false;
}

bool FieldsSerialized(const FieldRecord& field, const ClassRecord* declaring)
{
    if ((field.attributes & (managed::kFieldAttrStatic | managed::kFieldAttrInitOnly | managed::kFieldAttrNotSerialized)) != 0)
        return false;
    const ClassRecord* klass = field.type != nullptr ? field.type->klass : nullptr;
    if (klass == nullptr || FieldsUnserializedPrimitive(klass->typeCode))
        return false;
    if (klass->isArray && klass->elementClass != nullptr && FieldsUnserializedPrimitive(klass->elementClass->typeCode))
        return false;
    if (klass == declaring && !FieldsIsEngineObject(klass))
        return false;
    if (field.name.find('.') != std::string::npos)
        return false;
    return (field.attributes & managed::kFieldAttrAccessMask) == managed::kFieldAttrPublic || FieldsHasSerializeField(field);
}

int32_t FieldsValueFloats(const ClassRecord* klass)
{
    for (const FieldsValueType& type : kFieldsValueTypes)
        if (klass->fullName == type.fullName)
            return type.floats;
    return -1;
}

void WriteClassFields(ObjectBodyWriter& body, const ClassRecord* klass, const FieldValues* values,
                      std::set<std::string>* used);

// Arrays and lists are written only of elements the serializer knows.
bool FieldsElementSerialized(const ClassRecord* element)
{
    if (element == nullptr)
        return false;
    const uint8_t code = element->isEnum && element->enumUnderlying != nullptr ? element->enumUnderlying->typeCode
                                                                               : element->typeCode;
    if (code >= managed::kTypeBoolean && code <= managed::kTypeString)
        return true;
    return FieldsIsEngineObject(element) || FieldsValueFloats(element) > 0 || FieldsIsNestedSerializable(element) ||
           element->fullName == "OrvelEngine.Color32" || element->fullName == "OrvelEngine.LayerMask";
}

// One value of a kind the serializer writes; false for a kind it has no empty value for.
bool WriteEmptyValue(ObjectBodyWriter& body, const ClassRecord* klass)
{
    const uint8_t code = klass->isEnum && klass->enumUnderlying != nullptr ? klass->enumUnderlying->typeCode : klass->typeCode;
    switch (code)
    {
    case managed::kTypeBoolean:
    case managed::kTypeI1:
    case managed::kTypeU1:
        body.UInt8Value(0);
        return true;
    case managed::kTypeI4:
    case managed::kTypeR4:
        body.Int32(0);
        return true;
    case managed::kTypeR8:
        body.Int64(0);
        return true;
    case managed::kTypeString:
        body.String("");
        return true;
    default:
        break;
    }
    if (FieldsIsEngineObject(klass))
    {
        body.PPtr(0, 0);
        return true;
    }
    const int32_t floats = FieldsValueFloats(klass);
    if (floats > 0)
    {
        for (int32_t i = 0; i < floats; ++i)
            body.Float(0.0f);
        return true;
    }
    if (klass->fullName == "OrvelEngine.Color32" || klass->fullName == "OrvelEngine.LayerMask")
    {
        body.Int32(0);
        return true;
    }
    if (klass->fullName == "OrvelEngine.RectOffset")
    {
        body.Int32(0).Int32(0).Int32(0).Int32(0);  // left, right, top, bottom
        return true;
    }
    if (klass->fullName == "OrvelEngine.AnimationCurve")
    {
        body.Int32(0).Int32(2).Int32(2);  // no keys, clamped before and after
        return true;
    }
    if (FieldsIsNestedSerializable(klass))
    {
        WriteClassFields(body, klass, nullptr, nullptr);
        return true;
    }
    return false;
}

void WriteClassFields(ObjectBodyWriter& body, const ClassRecord* klass, const FieldValues* values,
                      std::set<std::string>* used)
{
    static const ClassRecord* behaviour = managed::ClassFromFullName("OrvelEngine.MonoBehaviour");
    if (klass->parent != nullptr && klass->parent != behaviour && klass->parent->fullName != "System.Object")
        WriteClassFields(body, klass->parent, values, used);
    for (const FieldRecord* field : klass->fields)
    {
        if (!FieldsSerialized(*field, klass))
            continue;
        const ClassRecord* type = field->type->klass;
        if (values != nullptr)
        {
            const auto given = values->find(field->name);
            if (given != values->end())
            {
                given->second(body);
                body.Align();
                used->insert(field->name);
                continue;
            }
        }
        if (type->isArray || FieldsIsList(type))
        {
            const ClassRecord* element = type->isArray ? type->elementClass : type->genericArguments.front();
            if (FieldsElementSerialized(element))
                body.Int32(0);  // an empty array or list
            continue;
        }
        if (!WriteEmptyValue(body, type))
            continue;  // a kind the serializer skips as well
        body.Align();
    }
}
} // namespace

bool WriteScriptFields(ObjectBodyWriter& body, const char* className, const FieldValues& values)
{
    const ClassRecord* klass = managed::ClassFromFullName(className);
    if (klass == nullptr)
    {
        // The behaviour then loads without its script, which the player reports.
        fprintf(stderr, "orvel-sample-bundle: warning: no script class '%s' in this program\n", className);
        return true;
    }
    std::set<std::string> used;
    WriteClassFields(body, klass, &values, &used);
    for (const auto& [name, value] : values)
        if (used.count(name) == 0)
        {
            fprintf(stderr, "orvel-sample-bundle: '%s' serializes no field '%s'\n", className, name.c_str());
            return false;
        }
    return true;
}

FieldValue IntArray(int32_t count, int32_t value)
{
    return [=](ObjectBodyWriter& body) {
        body.Int32(count);
        for (int32_t i = 0; i < count; ++i)
            body.Int32(value);
    };
}

FieldValue BoolArray(int32_t count, bool value)
{
    return [=](ObjectBodyWriter& body) {
        body.Int32(count);
        for (int32_t i = 0; i < count; ++i)
            body.Bool(value);
    };
}

FieldValue TextArray(const std::vector<std::string>& texts)
{
    return [=](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(texts.size()));
        for (const std::string& text : texts)
            body.String(text);
    };
}

FieldValue Float(float value)
{
    return [=](ObjectBodyWriter& body) { body.Float(value); };
}

FieldValue Int(int32_t value)
{
    return [=](ObjectBodyWriter& body) { body.Int32(value); };
}

FieldValue Flag(bool value)
{
    return [=](ObjectBodyWriter& body) { body.Bool(value); };
}

FieldValue Text(const std::string& text)
{
    return [=](ObjectBodyWriter& body) { body.String(text); };
}

FieldValue Reference(int32_t localID, int32_t file)
{
    return [=](ObjectBodyWriter& body) { body.PPtr(file, localID); };
}

FieldValue Vector(float x, float y, float z)
{
    return [=](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(z); };
}

FieldValue Pair(float x, float y)
{
    return [=](ObjectBodyWriter& body) { body.Float(x).Float(y); };
}

FieldValue Colour(const uint8_t (&c)[3])
{
    const uint8_t r = c[0], g = c[1], b = c[2];
    return [=](ObjectBodyWriter& body) { body.Float(r / 255.0f).Float(g / 255.0f).Float(b / 255.0f).Float(1); };
}

FieldValue Record(const char* fullName, const FieldValues& values)
{
    const std::string name = fullName;
    return [name, values](ObjectBodyWriter& body) {
        if (const ClassRecord* klass = managed::ClassFromFullName(name.c_str()))
        {
            std::set<std::string> used;
            WriteClassFields(body, klass, &values, &used);
        }
    };
}

FieldValue RecordArray(const char* fullName, const std::vector<FieldValues>& records)
{
    const std::string name = fullName;
    return [name, records](ObjectBodyWriter& body) {
        const ClassRecord* klass = managed::ClassFromFullName(name.c_str());
        body.Int32(klass != nullptr ? int32_t(records.size()) : 0);
        if (klass == nullptr)
            return;
        for (const FieldValues& values : records)
        {
            std::set<std::string> used;
            WriteClassFields(body, klass, &values, &used);
        }
    };
}

FieldValue ReferenceArray(const std::vector<int32_t>& localIDs)
{
    return [localIDs](ObjectBodyWriter& body) {
        body.Int32(int32_t(localIDs.size()));
        for (int32_t id : localIDs)
            body.PPtr(0, id);
    };
}
} // namespace samplescript

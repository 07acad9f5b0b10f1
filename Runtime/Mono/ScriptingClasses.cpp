// Class, type and field queries over the runtime's class records.
#include "Runtime/Mono/ScriptingClasses.h"

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Type.h"

ScriptingImagePtr ScriptingGetCorlibImage()
{
    return managed::GetCorlibImage();
}

ScriptingImagePtr ScriptingImageFromName(const char* assemblyFileName)
{
    return managed::GetImage(assemblyFileName);
}

ScriptingClassPtr ScriptingClassFromImage(ScriptingImagePtr image, const char* namespaze, const char* name)
{
    return managed::ClassFromImage(image, namespaze, name);
}

ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->image : nullptr;
}

const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->image != nullptr ? klass->image->name.c_str() : "";
}

const char* ScriptingClassGetName(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->name.c_str() : "";
}

const char* ScriptingClassGetNamespace(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->namespaze.c_str() : "";
}

ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->parent : nullptr;
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && klass->IsSubclassOf(base);
}

bool ScriptingClassIsValueType(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->isValueType;
}

bool ScriptingClassIsEnum(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->isEnum;
}

bool ScriptingClassIsAbstract(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->IsAbstract();
}

bool ScriptingClassIsInterface(ScriptingClassPtr klass)
{
    return klass != nullptr && (klass->isInterface || klass->isGenericParameter);
}

bool ScriptingClassIsGeneric(ScriptingClassPtr klass)
{
    return klass != nullptr && (klass->isGenericDefinition || klass->isGenericInstance);
}

uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->typeAttributes : 0u;
}

uint32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->instanceSize : 0u;
}

ScriptingClassPtr ScriptingClassGetEnumUnderlyingClass(ScriptingClassPtr enumClass)
{
    return enumClass != nullptr ? enumClass->enumUnderlying : nullptr;
}

bool ScriptingClassIsGenericList(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->image == managed::GetCorlibImage() && klass->name == "List`1";
}

ScriptingFieldPtr ScriptingClassGetListItemsField(ScriptingClassPtr klass)
{
    if (!ScriptingClassIsGenericList(klass) || klass->fields.size() < 2)
        return nullptr;
    return klass->fields[1];
}

ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass)
{
    return klass != nullptr ? &klass->byValue : nullptr;
}

ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type)
{
    return type != nullptr ? type->klass : nullptr;
}

ScriptingSystemTypePtr ScriptingClassGetTypeObject(ScriptingClassPtr klass)
{
    return managed::GetTypeObject(klass);
}

ScriptingClassPtr ScriptingClassFromTypeObject(ScriptingObjectPtr typeObject)
{
    return managed::ClassFromTypeObject(typeObject);
}

int32_t ScriptingTypeGetType(ScriptingTypePtr type)
{
    return type != nullptr ? type->GetTypeCode() : 0;
}

ScriptingClassPtr ScriptingTypeGetElementClass(ScriptingTypePtr type)
{
    if (type == nullptr || type->klass == nullptr)
        return nullptr;
    if (type->GetTypeCode() == managed::kTypeSZArray)
        return type->klass->elementClass;
    return type->klass;
}

std::string ScriptingTypeGetName(ScriptingTypePtr type)
{
    return managed::GetTypeName(type);
}

void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out)
{
    if (klass == nullptr)
        return;
    out.insert(out.end(), klass->fields.begin(), klass->fields.end());
}

ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name)
{
    return klass != nullptr && name != nullptr ? klass->GetField(name) : nullptr;
}

const char* ScriptingFieldGetName(ScriptingFieldPtr field)
{
    return field != nullptr ? field->name.c_str() : "";
}

ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field)
{
    return field != nullptr ? field->type : nullptr;
}

ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field)
{
    return field != nullptr ? field->parent : nullptr;
}

int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field)
{
    return field != nullptr ? field->offset : 0;
}

uint16_t ScriptingFieldGetAttributes(ScriptingFieldPtr field)
{
    return field != nullptr ? field->attributes : uint16_t(0);
}

bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return field != nullptr && attributeClass != nullptr &&
           managed::HasCustomAttribute(field->customAttributes, attributeClass);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return klass != nullptr && attributeClass != nullptr && klass->HasAttribute(attributeClass);
}

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    return method != nullptr && attributeClass != nullptr &&
           managed::HasCustomAttribute(method->customAttributes, attributeClass);
}

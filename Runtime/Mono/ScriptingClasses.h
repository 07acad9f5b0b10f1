#pragma once
// Images, classes, type descriptors, fields and custom attributes of the managed runtime, as
// engine code queries them. Names are UTF-8 texts owned by the runtime.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

// Images and classes.
ScriptingImagePtr ScriptingGetCorlibImage();
ScriptingImagePtr ScriptingImageFromName(const char* assemblyFileName);  // null when not compiled in
ScriptingClassPtr ScriptingClassFromImage(ScriptingImagePtr image, const char* namespaze, const char* name);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
// True when the class is the base, derives from it, or implements it (an interface base).
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
bool ScriptingClassIsInterface(ScriptingClassPtr klass);  // also true for a generic parameter
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);  // the type attribute word
uint32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass);  // header included
ScriptingClassPtr ScriptingClassGetEnumUnderlyingClass(ScriptingClassPtr enumClass);
// The core library's "List`1" (any closed form), and its item array field.
bool ScriptingClassIsGenericList(ScriptingClassPtr klass);
ScriptingFieldPtr ScriptingClassGetListItemsField(ScriptingClassPtr klass);

// Type descriptors and reflection type objects.
ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type);
ScriptingSystemTypePtr ScriptingClassGetTypeObject(ScriptingClassPtr klass);  // null for null
ScriptingClassPtr ScriptingClassFromTypeObject(ScriptingObjectPtr typeObject);  // null for null
int32_t ScriptingTypeGetType(ScriptingTypePtr type);  // the element type code
ScriptingClassPtr ScriptingTypeGetElementClass(ScriptingTypePtr type);  // arrays: the element class
std::string ScriptingTypeGetName(ScriptingTypePtr type);  // "System.Int32", "OrvelEngine.Vector3[]"

// Fields: own fields only, in declaration order.
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out);
ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name);
const char* ScriptingFieldGetName(ScriptingFieldPtr field);
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field);
int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field);  // from the object start
uint16_t ScriptingFieldGetAttributes(ScriptingFieldPtr field);
inline bool IsPublicFieldAttributes(uint32_t attributes)
{
    return (attributes & 0xF) == 6;
}

// Own custom attributes of exactly that class.
bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);

// Managed arrays: creation, element addresses and element sizes.
#include "Runtime/Mono/ScriptingArrays.h"

#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

ScriptingArrayRef NewScriptingArray(ScriptingClassPtr elementClass, int32_t count)
{
    if (elementClass == nullptr)
    {
        ErrorString("NewScriptingArray: no element class");
        return nullptr;
    }
    // A hostile count makes the runtime raise; engine callers (the field deserializer among them,
    // on any thread) get null instead of an exception.
    ScriptingArrayRef array;
    managed::Ref<System::Object> exception;
    if (!managed::CatchManaged([&] { array = managed::NewArray(elementClass, count); }, &exception))
    {
        std::string message = Format("NewScriptingArray: cannot create an array of %d elements", count);
        ErrorString(message.c_str());
        return nullptr;
    }
    return array;
}

ScriptingClassPtr ScriptingArrayClass(ScriptingClassPtr elementClass, int32_t rank)
{
    if (elementClass == nullptr || rank != 1)
        return nullptr;
    return elementClass->GetArrayClass();
}

uint32_t ScriptingArrayLength(ScriptingArrayPtr array)
{
    return array != nullptr ? static_cast<uint32_t>(array->m_Length) : 0u;
}

void* ScriptingArrayElementPtr(ScriptingArrayPtr array, int32_t index, uint32_t elementSize)
{
    unsigned char* data = reinterpret_cast<unsigned char*>(array) + managed::kArrayDataOffset;
    return data + static_cast<int64_t>(index) * static_cast<int64_t>(elementSize);
}

void ScriptingArraySetElementRef(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr object)
{
    auto* slot = static_cast<managed::Ref<System::Object>*>(ScriptingArrayElementPtr(array, index, sizeof(void*)));
    slot->Reset(object);
}

ScriptingObjectPtr ScriptingArrayGetElementRef(ScriptingArrayPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(ScriptingArrayElementPtr(array, index, sizeof(void*)));
}

uint32_t ScriptingArrayElementSize(ScriptingClassPtr klass)
{
    return klass != nullptr ? klass->ElementSize() : 0u;
}

uint32_t ScriptingArrayClassElementSize(ScriptingClassPtr arrayClass)
{
    if (arrayClass == nullptr || arrayClass->elementClass == nullptr)
        return 0;
    return arrayClass->elementClass->ElementSize();
}

#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Reads a reference field by name; null when the class has no such field.
ScriptingObjectPtr ReadReferenceField(ScriptingObjectPtr object, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(object), name);
    if (field == nullptr)
        return nullptr;
    const char* base = reinterpret_cast<const char*>(object);
    return *reinterpret_cast<ScriptingObjectPtr const*>(base + ScriptingFieldGetOffset(field));
}
} // namespace

GUIContent& GUIContent::FromManagedTemp(ScriptingObjectPtr content)
{
    static GUIContent temporary;
    temporary.text = UTF16String();
    temporary.image = 0;
    if (content == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        return temporary;
    }
    if (ScriptingObjectPtr text = ReadReferenceField(content, "m_Text"))
    {
        UTF16String borrowed;
        borrowed.BorrowScriptString(reinterpret_cast<ScriptingStringPtr>(text));
        temporary.text.CopyFrom(borrowed.text, borrowed.length);
    }
    if (ScriptingObjectPtr image = ReadReferenceField(content, "m_Image"))
    {
        const int32_t id = GetInstanceIDFromScriptingWrapper(image);
        temporary.image = PPtr<Texture>(id).Get() != nullptr ? id : 0;
    }
    return temporary;
}

GUIStyle* GetNativeGUIStyle(ScriptingObjectPtr style)
{
    if (style == nullptr)
        return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(style), "m_Ptr");
    if (field == nullptr)
        return nullptr;
    const char* base = reinterpret_cast<const char*>(style);
    return *reinterpret_cast<GUIStyle* const*>(base + ScriptingFieldGetOffset(field));
}

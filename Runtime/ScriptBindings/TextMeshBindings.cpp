// The native body behind the script-side TextMesh: its text, as UTF-8 (null shows no text); the mesh is
// rebuilt only when the text differs.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/TextMesh.h"

namespace
{
void TextMesh_Set_Text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    GetNativeOrThrow<TextMesh>(self)->SetText(ScriptingStringToCpp(text));
}

void RegisterTextMeshBindings()
{
    RegisterInternalCall("OrvelEngine.TextMesh::set_text", &TextMesh_Set_Text);
}

const bool s_TextMeshBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTextMeshBindings);
    return true;
}();
} // namespace

#include "ScriptAPI/TextMesh.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(TextMesh, Component, "OrvelEngine.dll", "OrvelEngine", "TextMesh")
{
    c.Sealed();
}

void TextMesh::set_text(System::String* value)
{
    ORVEL_ICALL(void (*)(TextMesh*, System::String*), "OrvelEngine.TextMesh::set_text(System.String)")(this, value);
}
} // namespace OrvelEngine

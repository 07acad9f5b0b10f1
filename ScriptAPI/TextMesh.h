#pragma once
// OrvelEngine.TextMesh: the text a 3D text mesh shows; setting a different text rebuilds its mesh.
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"

namespace OrvelEngine
{
class TextMesh : public Component
{
    ORVEL_CLASS(TextMesh)
public:
    // Null shows no text.
    void set_text(System::String* value);
    ORVEL_EXPOSE(set_text);
};
} // namespace OrvelEngine

#pragma once
// The attribute queries the engine makes by name when a script component is added: each walks the
// class and its bases up to, not including, MonoBehaviour, reading only each class's own attributes.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
class AttributeHelperEngine : public System::Object
{
    ORVEL_CLASS(AttributeHelperEngine)
public:
    // The most basic class of the chain that disallows a second component, or null.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    ORVEL_EXPOSE(GetParentTypeDisallowingMultipleInclusion);
    // The required component types: for a single attribute on a class right below MonoBehaviour its
    // three slots as they are (nulls included, the caller skips them); otherwise every non-null slot,
    // the derived class's first; null when nothing is required.
    static managed::Ref<managed::Array<System::Type>> GetRequiredComponents(System::Type* klass);
    ORVEL_EXPOSE(GetRequiredComponents);
    // Whether a class of the chain runs in edit mode.
    static bool CheckIsEditorScript(System::Type* klass);
    ORVEL_EXPOSE(CheckIsEditorScript);
};
} // namespace OrvelEngine

#pragma once
// The interfaces through which components beside a graphic take part in it: they edit its vertex list after the
// fill (IUiVertexModifier), replace the material it draws with (IUiMaterialModifier) and hear when a graphic on
// their object is enabled or disabled (IUiGraphicToggleListener). Masks answer whether they clip (IUiMask) and
// tell the graphics below them when that changes (IUiMaskable).
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InterfaceCall.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/UIVertex.h"

namespace OrvelEngine::UI
{
using UiVertexList = System::Collections::Generic::List<UIVertex>;

class IUiVertexModifier : public System::Object
{
    ORVEL_CLASS(IUiVertexModifier)
public:
    void ModifyVertices(UiVertexList* vertices) { ORVEL_INTERFACE_CALL(void, ModifyVertices, vertices); }
    ORVEL_EXPOSE(ModifyVertices);
};

class IUiMaterialModifier : public System::Object
{
    ORVEL_CLASS(IUiMaterialModifier)
public:
    managed::Ref<Material> ModifyMaterial(Material* baseMaterial)
    {
        ORVEL_INTERFACE_CALL(managed::Ref<Material>, ModifyMaterial, baseMaterial);
    }
    ORVEL_EXPOSE(ModifyMaterial);
};

class IUiGraphicToggleListener : public System::Object
{
    ORVEL_CLASS(IUiGraphicToggleListener)
public:
    void SiblingGraphicToggled() { ORVEL_INTERFACE_CALL(void, SiblingGraphicToggled); }
    ORVEL_EXPOSE(SiblingGraphicToggled);
};

class IUiMask : public System::Object
{
    ORVEL_CLASS(IUiMask)
public:
    bool IsMaskEnabled() { ORVEL_INTERFACE_CALL(bool, IsMaskEnabled); }
    ORVEL_EXPOSE(IsMaskEnabled);
};

class IUiMaskable : public System::Object
{
    ORVEL_CLASS(IUiMaskable)
public:
    void ParentMaskChanged() { ORVEL_INTERFACE_CALL(void, ParentMaskChanged); }
    ORVEL_EXPOSE(ParentMaskChanged);
};
} // namespace OrvelEngine::UI

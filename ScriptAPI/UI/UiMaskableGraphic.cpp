#include "ScriptAPI/UI/UiMaskableGraphic.h"

#include <algorithm>

#include "ScriptAPI/UI/UiLayoutComponents.h"
#include "ScriptAPI/UI/UiListPool.h"
#include "ScriptAPI/UI/UiStencilMaterials.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiMaskableGraphic, UiGraphic, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiMaskableGraphic")
{
    c.Abstract();
    c.Implements(IUiMaskable::Class());
}

void UiMaskableGraphic::Ctor()
{
    clipByMasks = true;
    stencilDirty = true;
    UiGraphic::Ctor();
}

void UiMaskableGraphic::set_ClipByMasks(bool value)
{
    if (clipByMasks == value)
        return;
    clipByMasks = value;
    MarkMaterialDirty();
}

void UiMaskableGraphic::ReleaseStencilMaterial()
{
    managed::Ref<Material> held = stencilMaterial;
    UiStencilMaterials::Release(held.Get());
    stencilMaterial = nullptr;
}

void UiMaskableGraphic::ParentMaskChanged()
{
    stencilDirty = true;
    MarkMaterialDirty();
}

void UiMaskableGraphic::RefreshStencilState()
{
    if (!stencilDirty)
        return;
    stencilDepth = EnclosingMaskDepth();
    underMask = false;
    UiListPoolLease<Component> masks = LeaseList<Component>();
    managed::Ref<Transform> own = get_transform();
    managed::Ref<Transform> t = own->get_parent();
    while (clipByMasks && OrvelEngine::Object::op_Implicit(t.Get()))
    {
        uilayout::ComponentsImplementing(t.Get(), IUiMask::Class(), masks.Get());
        if (masks->get_Count() > 0)
        {
            underMask = true;
            break;
        }
        t = t->get_parent();
    }
    stencilDirty = false;
}

int32_t UiMaskableGraphic::EnclosingMaskDepth()
{
    int32_t depth = 0;
    UiListPoolLease<Component> masks = LeaseList<Component>();
    managed::Ref<Transform> own = get_transform();
    managed::Ref<Transform> t = own->get_parent();
    while (OrvelEngine::Object::op_Implicit(t.Get()))
    {
        uilayout::ComponentsImplementing(t.Get(), IUiMask::Class(), masks.Get());
        const int32_t count = masks->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<IUiMask> mask = managed::Cast<IUiMask>(masks->get_Item(i));
            if (mask->IsMaskEnabled())
            {
                depth = std::clamp(depth + 1, 0, kMaxStencilDepth);
                break;
            }
        }
        t = t->get_parent();
    }
    return depth;
}

managed::Ref<Material> UiMaskableGraphic::get_Material_Impl()
{
    RefreshStencilState();
    managed::Ref<Material> plain = UiGraphic::get_Material_Impl();
    if (underMask)
    {
        if (!OrvelEngine::Object::op_Implicit(stencilMaterial.Get()))
            stencilMaterial = UiStencilMaterials::Acquire(plain.Get(), (1 << stencilDepth) - 1);
        if (stencilMaterial != nullptr)
            return stencilMaterial;
    }
    return plain;
}

void UiMaskableGraphic::set_Material_Impl(Material* value)
{
    UiGraphic::set_Material_Impl(value);
}

void UiMaskableGraphic::MarkMaterialDirty_Impl()
{
    UiGraphic::MarkMaterialDirty_Impl();
    ReleaseStencilMaterial();
}

void UiMaskableGraphic::OnEnable_Impl()
{
    UiGraphic::OnEnable_Impl();
    stencilDirty = true;
}

void UiMaskableGraphic::OnDisable_Impl()
{
    managed::Ref<UiMaskableGraphic> keep(this);
    UiGraphic::OnDisable_Impl();
    ReleaseStencilMaterial();
}

void UiMaskableGraphic::OnTransformParentChanged_Impl()
{
    UiGraphic::OnTransformParentChanged_Impl();
    stencilDirty = true;
}
} // namespace OrvelEngine::UI

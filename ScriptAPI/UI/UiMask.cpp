#include "ScriptAPI/UI/UiMask.h"

#include <string>

#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiListPool.h"
#include "ScriptAPI/UI/UiStencilMaterials.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerShowGraphicName[] = "m_ShowGraphic";
constexpr int32_t kAllColourChannels = 15;

std::string MaskMaterialName(Material* material)
{
    managed::Ref<System::String> name = material != nullptr ? material->get_name() : nullptr;
    return name != nullptr ? name->ToUtf8() : std::string();
}
} // namespace

ORVEL_DEFINE_CLASS(UiMask, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiMask")
{
    c.Implements(IUiMask::Class());
    c.Implements(IUiGraphicToggleListener::Class());
    c.Implements(IUiMaterialModifier::Class());
    c.Implements(IUiRaycastFilter::Class());
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kMaskMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
}

void UiMask::OrvelFormerShowGraphicName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerShowGraphicName>(attribute);
}

void UiMask::set_drawMaskGraphic(bool value)
{
    if (drawMaskGraphic == value)
        return;
    drawMaskGraphic = value;
    managed::Ref<UiGraphic> drawn = get_graphic();
    if (OrvelEngine::Object::op_Implicit(drawn.Get()))
        drawn->MarkMaterialDirty();
}

managed::Ref<UiGraphic> UiMask::get_graphic()
{
    if (!OrvelEngine::Object::op_Implicit(graphic.Get()))
        graphic = GetComponent<UiGraphic>();
    return graphic;
}

bool UiMask::IsMaskEnabled()
{
    if (!IsActive())
        return false;
    managed::Ref<UiGraphic> drawn = get_graphic();
    return OrvelEngine::Object::op_Implicit(drawn.Get());
}

void UiMask::SiblingGraphicToggled()
{
    BroadcastMaskState();
}

bool UiMask::AcceptsRaycastAt(Vector2 screenPoint, Camera* eventCamera)
{
    if (ownRect == nullptr)
        ownRect = managed::As<RectTransform>(get_transform());
    return RectTransformUtility::RectangleContainsScreenPoint(ownRect.Get(), screenPoint, eventCamera);
}

managed::Ref<Material> UiMask::ModifyMaterial(Material* baseMaterial)
{
    managed::Ref<UiMask> keep(this);
    DropMaskMaterial();
    if (!IsActive())
        return baseMaterial;
    managed::Ref<Material> copy = managed::New<Material>(managed::NullCheck(baseMaterial));
    managed::Ref<System::String> name =
        System::String::New(("Mask Material of " + MaskMaterialName(baseMaterial) + " (colour write)").c_str());
    copy->set_name(name.Get());
    copy->set_hideFlags(kHiddenUnsavedFlags);
    maskMaterial = copy;
    managed::Ref<System::String> property = System::String::New(kColorMaskProperty);
    if (copy->HasProperty(property.Get()))
        copy->SetInt(property.Get(), drawMaskGraphic ? kAllColourChannels : 0);
    else
    {
        managed::Ref<System::String> warning = System::String::New(
            ("The material " + MaskMaterialName(baseMaterial) + " has no colour mask property: the mask graphic stays visible.")
                .c_str());
        Debug::LogWarning(warning.Get(), baseMaterial);
    }
    return copy;
}

void UiMask::BroadcastMaskState()
{
    managed::Ref<UiMask> keep(this);
    managed::Ref<UiGraphic> drawn = get_graphic();
    if (OrvelEngine::Object::op_Implicit(drawn.Get()))
    {
        managed::Ref<CanvasRenderer> renderer = drawn->get_CanvasRenderer();
        if (OrvelEngine::Object::op_Implicit(renderer.Get()))
            renderer->set_isMask(IsActive());
        drawn->MarkMaterialDirty();
    }
    UiListPoolLease<Component> below = LeaseList<Component>();
    GetComponentsInChildren<Component>(below.Get());
    managed::Ref<GameObject> own = get_gameObject();
    const int32_t count = below->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<Component> component = below->get_Item(i);
        if (!OrvelEngine::Object::op_Implicit(component.Get()))
            continue;
        managed::Ref<GameObject> where = component->get_gameObject();
        if (where.Get() == own.Get())
            continue;
        const System::Object* asObject = reinterpret_cast<const System::Object*>(component.Get());
        if (asObject->GetClass()->Implements(IUiMaskable::Class()))
            managed::Cast<IUiMaskable>(component)->ParentMaskChanged();
    }
}

void UiMask::DropMaskMaterial()
{
    if (OrvelEngine::Object::op_Implicit(maskMaterial.Get()))
        UiObjectDestroyer::DestroyByEditorMode(maskMaterial.Get());
    maskMaterial = nullptr;
}

void UiMask::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    BroadcastMaskState();
}

void UiMask::OnDisable_Impl()
{
    managed::Ref<UiMask> keep(this);
    UiBehaviourBase::OnDisable_Impl();
    DropMaskMaterial();
    BroadcastMaskState();
}
} // namespace OrvelEngine::UI

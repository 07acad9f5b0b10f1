#include "ScriptAPI/UI/UiStencilMaterials.h"

#include <string>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiStencilMaterialEntry, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiStencilMaterialEntry") {}
ORVEL_DEFINE_CLASS(UiStencilMaterials, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiStencilMaterials")
{
    c.Abstract().Sealed();
}
ORVEL_DEFINE_CLASS(UiObjectDestroyer, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiObjectDestroyer")
{
    c.Abstract().Sealed();
}

namespace
{
// The stencil comparison "equal" in the graphics device's numbering.
constexpr int32_t kStencilCompareEqual = 3;

std::string MaterialName(Material* material)
{
    managed::Ref<System::String> name = material->get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}
} // namespace

UiStencilMaterials::EntryList* UiStencilMaterials::Entries()
{
    if (entries == nullptr)
        entries = managed::New<EntryList>();
    return entries.Get();
}

managed::Ref<Material> UiStencilMaterials::Acquire(Material* baseMaterial, int32_t stencilId)
{
    if (stencilId < 1 || !OrvelEngine::Object::op_Implicit(baseMaterial))
        return nullptr;
    managed::Ref<System::String> stencilName = System::String::New(kStencilProperty);
    if (!baseMaterial->HasProperty(stencilName.Get()))
    {
        managed::Ref<System::String> warning = System::String::New(
            ("The material " + MaterialName(baseMaterial) + " has no stencil property: masks cannot clip it.").c_str());
        Debug::LogWarning(warning.Get(), baseMaterial);
        return nullptr;
    }
    managed::Ref<EntryList> list = Entries();
    const int32_t count = list->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiStencilMaterialEntry> entry = list->get_Item(i);
        if (OrvelEngine::Object::op_Equality(entry->baseMaterial.Get(), baseMaterial) && entry->stencilId == stencilId)
        {
            ++entry->refCount;
            return entry->stencilMaterial;
        }
    }
    managed::Ref<UiStencilMaterialEntry> entry = managed::New<UiStencilMaterialEntry>();
    entry->refCount = 1;
    entry->baseMaterial = baseMaterial;
    managed::Ref<Material> copy = managed::New<Material>(baseMaterial);
    managed::Ref<System::String> copyName = System::String::New(
        ("Stencil Id " + std::to_string(stencilId) + " of " + MaterialName(baseMaterial) + " (masked)").c_str());
    copy->set_name(copyName.Get());
    copy->set_hideFlags(kHiddenUnsavedFlags);
    entry->stencilMaterial = copy;
    entry->stencilId = stencilId;
    managed::Ref<System::String> compName = System::String::New(kStencilCompProperty);
    if (baseMaterial->HasProperty(compName.Get()))
        copy->SetInt(compName.Get(), kStencilCompareEqual);
    copy->SetInt(stencilName.Get(), stencilId);
    list->Add(entry);
    return copy;
}

void UiStencilMaterials::Release(Material* stencilMaterial)
{
    if (!OrvelEngine::Object::op_Implicit(stencilMaterial))
        return;
    managed::Ref<EntryList> list = Entries();
    const int32_t count = list->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiStencilMaterialEntry> entry = list->get_Item(i);
        if (!OrvelEngine::Object::op_Equality(entry->stencilMaterial.Get(), stencilMaterial))
            continue;
        if (--entry->refCount == 0)
        {
            UiObjectDestroyer::DestroyByEditorMode(entry->stencilMaterial.Get());
            entry->baseMaterial = nullptr;
            list->RemoveAt(i);
        }
        return;
    }
}

void UiObjectDestroyer::DestroyByPlayMode(OrvelEngine::Object* target)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return;
    if (Application::get_isPlaying())
    {
        if (GameObject* gameObject = managed::As<GameObject>(target))
        {
            managed::Ref<Transform> transform = gameObject->get_transform();
            transform->set_parent(nullptr);
        }
        OrvelEngine::Object::Destroy(target);
        return;
    }
    OrvelEngine::Object::DestroyImmediate(target);
}

void UiObjectDestroyer::DestroyByEditorMode(OrvelEngine::Object* target)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return;
    if (Application::get_isEditor())
        OrvelEngine::Object::DestroyImmediate(target);
    else
        OrvelEngine::Object::Destroy(target);
}
} // namespace OrvelEngine::UI

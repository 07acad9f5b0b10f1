#include "Game/Panels/PanelLoader.h"

#include "Game/Panels/PanelBase.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;

ORVEL_DEFINE_CLASS(PanelLoader, Singleton<PanelLoader>, "Assembly-CSharp.dll", "", "PanelLoader") {}

namespace
{
constexpr char kPanelLoaderWarningPrefix[] = "PanelLoader: no panel class for ";
constexpr char kPanelLoaderOtherClassPrefix[] = "PanelLoader: the panel is of another class: ";

Ref<Transform> PanelLoaderRootTransform()
{
    Ref<PexaRoot> root = SceneRoot::get_Instance()->GetUIRoot();
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        managed::RaiseNullReference();
    return root->get_transform();
}
} // namespace

Ref<GameObject> PanelLoader::LoadPanelObject(System::String* name)
{
    Ref<Transform> root = PanelLoaderRootTransform();
    Ref<System::String> panelPath = bcl::Format(System::String::New(PanelPaths::kPanelPathFormat).Borrow(), name);
    Ref<Transform> found = root->Find(panelPath);
    if (OrvelEngine::Object::op_Implicit(found.Get()))
        return found->get_gameObject();

    Ref<System::String> prefabPath = bcl::Format(System::String::New(PanelPaths::kPrefabPathFormat).Borrow(), name);
    // A missing prefab, or a resource that is no game object, makes the clone raise.
    Ref<GameObject> prefab = OrvelEngine::Resources::Load<GameObject>(prefabPath);
    Ref<GameObject> clone = managed::Cast<GameObject>(OrvelEngine::Object::Instantiate(prefab));
    Ref<Transform> cloneTransform = clone->get_transform();
    // A level without the container keeps the panel at the top of the hierarchy.
    cloneTransform->set_parent(root->Find(System::String::New(PanelPaths::kContainer).Borrow()).Borrow());
    cloneTransform->set_localScale(OrvelEngine::Vector3::get_one());
    cloneTransform->set_localRotation(OrvelEngine::Quaternion::get_identity());
    cloneTransform->set_localPosition(OrvelEngine::Vector3::get_zero());
    clone->set_name(name);
    return clone;
}

Ref<PanelBase> PanelLoader::LoadPanel(System::String* name)
{
    Ref<GameObject> panelObject = LoadPanelObject(name);
    Ref<PanelBase> panel = panelObject->GetComponent<PanelBase>();
    if (panel == nullptr)
        panel = managed::As<PanelBase>(panelObject->AddComponent(name));
    if (panel != nullptr)
    {
        panel->EnsureInit();
        panel->set_PanelName(name);
        return panel;
    }
    Ref<System::String> warning = System::String::Concat(System::String::New(kPanelLoaderWarningPrefix).Borrow(), name);
    OrvelEngine::Debug::LogWarning(warning);
    return nullptr;
}

void WarnPanelOfAnotherClass(const char* prefabName)
{
    Ref<System::String> warning = System::String::Concat(System::String::New(kPanelLoaderOtherClassPrefix).Borrow(),
                                                         System::String::New(prefabName).Borrow());
    OrvelEngine::Debug::LogWarning(warning);
}

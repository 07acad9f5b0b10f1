#include "Game/Panels/ResourceSpawner.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;

ORVEL_DEFINE_CLASS(ResourceSpawner, MonoSingleton<ResourceSpawner>, "Assembly-CSharp.dll", "", "ResourceSpawner") {}

Ref<GameObject> ResourceSpawner::Spawn(String* path)
{
    const std::string where = path != nullptr ? path->ToUtf8() : std::string();
    Ref<GameObject> prefab = managed::As<GameObject>(OrvelEngine::Resources::Load(path));
    if (!OrvelEngine::Object::op_Implicit(prefab.Get()))
    {
        OrvelEngine::Debug::Log(String::New(kNotAPrefabLine + where).Borrow());
        return nullptr;
    }
    Ref<GameObject> copy = managed::As<GameObject>(OrvelEngine::Object::Instantiate(prefab));
    if (!OrvelEngine::Object::op_Implicit(copy.Get()))
    {
        OrvelEngine::Debug::Log(String::New(kNotAnObjectLine + where).Borrow());
        return nullptr;
    }
    Ref<Transform> from = prefab->get_transform();
    Ref<Transform> place = copy->get_transform();
    place->set_parent(get_transform().Get());
    place->set_localPosition(from->get_localPosition());
    place->set_localRotation(from->get_localRotation());
    place->set_localScale(from->get_localScale());
    copy->set_layer(get_gameObject()->get_layer());
    copy->set_name(path);
    copy->SetActive(false);
    return copy;
}

// GameUtil's object, path and memory helpers, and the random nickname.
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/GC.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Resources.h"

using managed::Ref;
using System::String;

namespace
{
// Folder names of the path helpers; the second platform reads streamed files out of its package.
constexpr const char* kGameUtilObjectsStreamingFolder = "/StreamingData";
constexpr const char* kGameUtilObjectsPhoneStreamingFolder = "/Bundle/StreamingData";
constexpr const char* kGameUtilObjectsPackagePrefix = "package:";
constexpr const char* kGameUtilObjectsPackageSuffix = "!/streaming";
constexpr int32_t kGameUtilObjectsPhonePlatform = 8;
constexpr int32_t kGameUtilObjectsPackagePlatform = 11;

Ref<String> GameUtilObjectsFileAddress(String* path, const char* tail)
{
    Ref<String> prefix = String::New("file://");
    Ref<String> suffix = String::New(tail);
    return String::Concat(prefix.Get(), path, suffix.Get());
}

Ref<managed::Array<String>> GameUtilObjectsLines(const char* resource)
{
    Ref<String> name = String::New(resource);
    return GameUtil::LoadTextLines(name.Get());
}

Ref<String> GameUtilObjectsPick(managed::Array<String>* lines)
{
    const int32_t index = OrvelEngine::Random::Range(0, lines->get_Length());
    return (*lines)[index];  // bounds-checked: no line raises
}
} // namespace

void GameUtil::DestroyGameObjectOf(OrvelEngine::Component* component)
{
    if (component == nullptr)
        return;
    Ref<OrvelEngine::GameObject> owner = component->get_gameObject();
    DestroyIfAlive(owner.Get());
}

Ref<OrvelEngine::GameObject> GameUtil::FindChildObject(OrvelEngine::Transform* parent, String* path)
{
    managed::NullCheck(parent);
    Ref<OrvelEngine::Transform> found = parent->Find(path);
    if (!OrvelEngine::Object::op_Implicit(found.Get()))
        return nullptr;
    return found->get_gameObject();
}

Ref<OrvelEngine::GameObject> GameUtil::FindChildObjectOf(OrvelEngine::GameObject* parent, String* path)
{
    managed::NullCheck(parent);
    Ref<OrvelEngine::Transform> from = parent->get_transform();
    return FindChildObject(from.Get(), path);
}

Ref<OrvelEngine::GameObject> GameUtil::FindSibling(OrvelEngine::GameObject* target, String* path)
{
    managed::NullCheck(target);
    Ref<OrvelEngine::Transform> own = target->get_transform();
    Ref<OrvelEngine::Transform> parent = own->get_parent();
    return FindChildObject(parent.Get(), path);
}

void GameUtil::UnloadRendererTexture(OrvelEngine::GameObject* target)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return;
    Ref<OrvelEngine::Renderer> renderer = target->GetComponent<OrvelEngine::Renderer>();
    UnloadTexture(renderer.Get());
}

void GameUtil::UnloadTexture(OrvelEngine::Renderer* renderer)
{
    if (!OrvelEngine::Object::op_Implicit(renderer))
        return;
    Ref<OrvelEngine::Material> material = renderer->get_material();
    if (!OrvelEngine::Object::op_Implicit(material.Get()))
        return;
    Ref<OrvelEngine::Texture> texture = material->get_mainTexture();
    if (OrvelEngine::Object::op_Implicit(texture.Get()))
        OrvelEngine::Resources::UnloadAsset(texture.Get());
}

void GameUtil::ReleaseMemory()
{
    System::GC::Collect();
    OrvelEngine::Resources::UnloadUnusedAssets();
}

Ref<String> GameUtil::BuildRandomText()
{
    Ref<managed::Array<String>> first = GameUtilObjectsLines(kRandomTextFirst);
    Ref<String> a = GameUtilObjectsPick(first.Get());
    Ref<managed::Array<String>> second = GameUtilObjectsLines(kRandomTextSecond);
    Ref<String> b = GameUtilObjectsPick(second.Get());
    return String::Concat(b.Get(), a.Get());
}

Ref<String> GameUtil::Alias(String* key)
{
    if (aliasMap == nullptr)
        aliasMap = managed::New<System::Collections::Generic::Dictionary<String, String>>();
    Ref<String> value;
    Ref<String> held(key);
    if (key != nullptr && aliasMap->TryGetValue(held, value))
        return value;
    return held;
}

Ref<String> GameUtil::DataPath()
{
    return OrvelEngine::Application::get_dataPath();
}

Ref<String> GameUtil::PersistentDataUri()
{
    Ref<String> path = OrvelEngine::Application::get_persistentDataPath();
    return GameUtilObjectsFileAddress(path.Get(), "/");
}

Ref<String> GameUtil::StreamingAssetsUri()
{
    Ref<String> path = OrvelEngine::Application::get_dataPath();
    if (OrvelEngine::Application::get_platform() == kGameUtilObjectsPackagePlatform)
    {
        Ref<String> prefix = String::New(kGameUtilObjectsPackagePrefix);
        Ref<String> suffix = String::New(kGameUtilObjectsPackageSuffix);
        return String::Concat(prefix.Get(), path.Get(), suffix.Get());
    }
    if (OrvelEngine::Application::get_platform() == kGameUtilObjectsPhonePlatform)
        return GameUtilObjectsFileAddress(path.Get(), kGameUtilObjectsPhoneStreamingFolder);
    return GameUtilObjectsFileAddress(path.Get(), kGameUtilObjectsStreamingFolder);
}

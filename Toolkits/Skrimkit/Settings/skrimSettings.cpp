#include "Toolkits/Skrimkit/Settings/skrimSettings.h"

#include "Platform/Managed/Type.h"
#include "ScriptAPI/Resources.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(skrimPlatformEntry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimPlatformEntry")
{
    c.Serializable();
}

void skrimPlatformEntry::Ctor()
{
    name = ""_s;
    scale = 1.0f;
}

Ref<skrimPlatformEntry> skrimPlatformEntry::Make(System::String* entryName, float entryScale)
{
    Ref<skrimPlatformEntry> entry = managed::New<skrimPlatformEntry>();
    entry->name = entryName;
    entry->scale = entryScale;
    return entry;
}

ORVEL_DEFINE_CLASS(skrimResourceEntry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimResourceEntry")
{
    c.Serializable();
}

void skrimResourceEntry::Ctor()
{
    label = ""_s;
    resourceId = ""_s;
    resourcePath = ""_s;
}

ORVEL_DEFINE_CLASS(skrimResourceHolder, OrvelEngine::ScriptableObject, "Assembly-CSharp-firstpass.dll", "",
                   "skrimResourceHolder")
{
}

ORVEL_DEFINE_CLASS(skrimSettings, OrvelEngine::ScriptableObject, "Assembly-CSharp-firstpass.dll", "", "skrimSettings") {}

void skrimSettings::Ctor()
{
    platforms = managed::Array<skrimPlatformEntry>::New(3);
    (*platforms)[0] = skrimPlatformEntry::Make("1x"_s, 1.0f);
    (*platforms)[1] = skrimPlatformEntry::Make("2x"_s, 2.0f);
    (*platforms)[2] = skrimPlatformEntry::Make("4x"_s, 4.0f);
    resources = managed::Array<skrimResourceEntry>::New(0);
}

System::String* skrimSettings::SettingsResourceName()
{
    return "skrimSettings"_s;
}

System::String* skrimSettings::ToolkitResourceFolderPrefix()
{
    return "skrimkit/"_s;
}

Ref<skrimSettings> skrimSettings::LoadFromResources()
{
    Ref<Object> loaded = OrvelEngine::Resources::Load(SettingsResourceName(), managed::TypeOfClass<skrimSettings>());
    Ref<skrimSettings> settings = managed::As<skrimSettings>(loaded);
    if (!Object::op_Implicit(settings.Get()))
        return nullptr;
    return settings;
}

Ref<skrimSettings> skrimSettings::get_Instance()
{
    if (Object::op_Implicit(instance.Get()))
        return instance;
    Ref<skrimSettings> settings = LoadFromResources();
    if (settings == nullptr)
        settings = OrvelEngine::ScriptableObject::CreateInstance<skrimSettings>();
    if (settings == nullptr)  // no script record for the class: still a settings object for this session
        settings = managed::New<skrimSettings>();
    else
        Object::DontDestroyOnLoad(settings.Get());
    instance = settings;
    return settings;
}

Ref<skrimSettings> skrimSettings::get_InstanceIfPresent()
{
    if (Object::op_Implicit(instance.Get()))
        return instance;
    return LoadFromResources();
}

Ref<System::String> skrimSettings::get_CurrentPlatform()
{
    if (currentPlatform == nullptr)
        currentPlatform = ""_s;
    return currentPlatform;
}

void skrimSettings::set_CurrentPlatform(System::String* value)
{
    if (!System::String::Equals(currentPlatform.Get(), value))
        currentPlatform = value;
}

Ref<skrimPlatformEntry> skrimSettings::FindPlatform(System::String* name)
{
    Ref<skrimSettings> settings = get_InstanceIfPresent();
    if (settings == nullptr || settings->platforms == nullptr)
        return nullptr;
    for (Ref<skrimPlatformEntry> entry : *settings->platforms)
    {
        if (entry != nullptr && System::String::Equals(entry->name.Get(), name))
            return entry;
    }
    return nullptr;
}

Ref<Object> skrimSettings::LoadObjectByKey(System::String* key)
{
    if (resources == nullptr)
        return nullptr;
    for (Ref<skrimResourceEntry> entry : *resources)
    {
        if (entry != nullptr && System::String::Equals(entry->resourceId.Get(), key))
            return LoadObjectByName(entry->resourcePath.Get());
    }
    return nullptr;
}

Ref<Object> skrimSettings::LoadObjectByName(System::String* name)
{
    // Only a name below the toolkit's folder reaches the engine's resource lookup.
    Ref<System::String> path = System::String::Concat(ToolkitResourceFolderPrefix(), name);
    Ref<Object> loaded = OrvelEngine::Resources::Load(path.Get(), managed::TypeOfClass<skrimResourceHolder>());
    Ref<skrimResourceHolder> holder = managed::As<skrimResourceHolder>(loaded);
    if (!Object::op_Implicit(holder.Get()))
        return nullptr;
    return holder->target;
}
} // namespace Skrimkit

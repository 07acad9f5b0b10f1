#pragma once
// The toolkit's settings asset: platform variants, the current platform, and the resource table that
// maps identifiers to holder assets below the toolkit's resource folder.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimPlatformEntry : public System::Object
{
    ORVEL_CLASS(skrimPlatformEntry)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(scale, float);

    void Ctor();
    static managed::Ref<skrimPlatformEntry> Make(System::String* name, float scale);
};

class skrimResourceEntry : public System::Object
{
    ORVEL_CLASS(skrimResourceEntry)
public:
    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);  // for people only
    ORVEL_DECLARE_FIELD(resourceId, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(resourcePath, managed::Ref<System::String>);

    void Ctor();
};

// What a resource-table entry points to: loading by name hands out `target`, never the holder.
class skrimResourceHolder : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(skrimResourceHolder)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Object>);
};

class skrimSettings : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(skrimSettings)
public:
    ORVEL_DECLARE_FIELD(platforms, managed::Ref<managed::Array<skrimPlatformEntry>>);
    ORVEL_DECLARE_FIELD(resources, managed::Ref<managed::Array<skrimResourceEntry>>);
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimSettings>);
    ORVEL_DECLARE_STATIC_FIELD(currentPlatform, managed::Ref<System::String>);

    void Ctor();

    // Never null: the settings asset of the resources, or an empty one made for the session.
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimSettings>());
    // The settings asset when the resources have one, else null; nothing is made or kept.
    ORVEL_DECLARE_STATIC_METHOD(get_InstanceIfPresent, managed::Ref<skrimSettings>());
    ORVEL_DECLARE_STATIC_METHOD(get_CurrentPlatform, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_CurrentPlatform, void(System::String* value));
    ORVEL_DECLARE_STATIC_METHOD(FindPlatform, managed::Ref<skrimPlatformEntry>(System::String* name));

    // The first entry whose identifier equals the key, loaded by its resource path; null otherwise.
    managed::Ref<OrvelEngine::Object> LoadObjectByKey(System::String* key);
    // The held object of the holder at the toolkit's resource folder followed by the name, or null.
    managed::Ref<OrvelEngine::Object> LoadObjectByName(System::String* name);
    template <typename T>
    managed::Ref<T> LoadByKey(System::String* key)
    {
        managed::Ref<OrvelEngine::Object> found = LoadObjectByKey(key);
        return managed::As<T>(found);
    }
    template <typename T>
    managed::Ref<T> LoadByName(System::String* name)
    {
        managed::Ref<OrvelEngine::Object> found = LoadObjectByName(name);
        return managed::As<T>(found);
    }

    // The resource name of the settings asset and the folder of the holder assets.
    static System::String* SettingsResourceName();
    static System::String* ToolkitResourceFolderPrefix();

private:
    static managed::Ref<skrimSettings> LoadFromResources();
};

// The toolkit's loaders by identifier and by holder name; neither caches: each call asks the engine again.
class ResourceCache : public System::Object
{
    ORVEL_CLASS(ResourceCache)
public:
    template <typename T>
    static managed::Ref<T> Load(System::String* key)
    {
        managed::Ref<skrimSettings> settings = skrimSettings::get_Instance();
        return settings->template LoadByKey<T>(key);
    }
    template <typename T>
    static managed::Ref<T> LoadByName(System::String* name)
    {
        managed::Ref<skrimSettings> settings = skrimSettings::get_Instance();
        return settings->template LoadByName<T>(name);
    }
};
} // namespace Skrimkit

// The native bodies behind the script-side resources, scriptable objects, asset bundles, layer masks,
// device facts and text assets. Resource paths, bundle entry, script and layer names are table keys
// only, never file paths; text assets are read within their stored length.
#include <cstring>
#include <string>

#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/Behaviour/ScriptableObjectCreation.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/PreloadManagerOperation.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/Scene/GameObject.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/ScriptBindings/AssetBundleCreateRequestOperation.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/DeviceUniqueIdentifier.h"
#include "Runtime/ScriptBindings/ScriptAsyncOperations.h"
#include "Runtime/Streaming/AssetBundle.h"

namespace
{
void ScriptableObject_Internal_CreateScriptableObject(ScriptingObjectPtr self)
{
    Orvel::CreateScriptableObjectForNew(self);
}

ScriptingObjectPtr ScriptableObject_CreateInstance(ScriptingStringPtr className)
{
    const std::string name = ScriptingStringToCpp(className);
    return Orvel::CreateScriptableObjectFromName(name.c_str());
}

ScriptingObjectPtr ScriptableObject_CreateInstanceFromType(ScriptingSystemTypePtr type)
{
    return Orvel::CreateScriptableObjectFromType(reinterpret_cast<ScriptingObjectPtr>(type));
}

ScriptingArrayRef Resources_FindObjectsOfTypeAll(ScriptingSystemTypePtr type)
{
    return FindAllObjectsOfType(reinterpret_cast<ScriptingObjectPtr>(type), 2);
}

// Only A to Z are lowered: the table's keys were lowered the same way.
std::string LowerAsciiPath(std::string path)
{
    for (char& c : path)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return path;
}

// The first resource under the path whose wrapper is of the type, or the component of the type on the
// first game object there that has one.
ScriptingObjectPtr Resources_Load(ScriptingStringPtr path, ScriptingSystemTypePtr systemTypeInstance)
{
    ScriptingNullCheck(systemTypeInstance);
    ScriptingClassPtr klass = ScriptingTypeToClass(systemTypeInstance);
    ResourceManager* resources = GetResourceManager();
    if (resources == nullptr)
        return nullptr;
    const ResourceManager::Range range = resources->GetPathRange(LowerAsciiPath(ScriptingStringToCpp(path)));
    // Copied first: loading may read more of the resource table's file.
    std::vector<PPtr<Object>> entries;
    for (auto it = range.first; it != range.second; ++it)
        entries.push_back(it->second);
    for (const PPtr<Object>& entry : entries)
    {
        Object* object = entry.Get();
        if (object == nullptr)
            continue;
        resources->PreloadDependencies(object->GetInstanceID());
        ScriptingObjectPtr wrapper = ScriptingWrapperFor(object);
        if (wrapper != nullptr && klass != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
            return wrapper;
        if (object->IsDerivedFromClassID(Orvel::GameObject::kClassID))
        {
            ScriptingObjectPtr component = Orvel::GetComponentByScriptingType(
                *static_cast<Orvel::GameObject*>(object), reinterpret_cast<ScriptingObjectPtr>(systemTypeInstance));
            if (component != nullptr)
                return component;
        }
    }
    return nullptr;
}

ScriptingObjectPtr Resources_GetBuiltinResource(ScriptingSystemTypePtr type, ScriptingStringPtr path)
{
    ScriptingNullCheck(type);
    const std::string name = ScriptingStringToCpp(path);
    if (name.empty())
        RaiseArgumentException("Invalid path");
    ScriptingClassPtr klass = ScriptingTypeToClass(type);
    Object* object = GetBuiltinResources().GetResource(ScriptingClassToClassID(klass), name);
    ScriptingObjectPtr wrapper = object != nullptr ? ScriptingWrapperFor(object) : nullptr;
    if (wrapper == nullptr || !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
        return nullptr;
    return wrapper;
}

void Resources_UnloadAsset(ScriptingObjectPtr assetToUnload)
{
    if (Object* object = ScriptingObjectToObject(assetToUnload))
        UnloadObjectFromScripting(object);
}

// The script's AsyncOperation holds the operation's one reference in its first field.
ScriptingObjectRef Resources_UnloadUnusedAssets()
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().asyncOperation : nullptr;
    return NewScriptAsyncOperation(klass, CreateUnloadUnusedAssetsOperation());
}

// The bundle looks the name up lower-cased in its own table.
ScriptingObjectPtr AssetBundle_Load(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingSystemTypePtr type)
{
    ScriptingNullCheck(type);
    AssetBundle* bundle = GetNativeOrThrow<AssetBundle>(self);
    return ScriptingWrapperFor(bundle->Load(ScriptingStringToCpp(name), ScriptingTypeToClass(type)));
}

AssetBundleCreateRequestOperation* CreateRequestOperationOf(ScriptingObjectPtr self)
{
    AsyncOperation** field = self != nullptr ? ScriptAsyncOperationField(self) : nullptr;
    return field != nullptr ? dynamic_cast<AssetBundleCreateRequestOperation*>(*field) : nullptr;
}

ScriptingObjectPtr AssetBundleCreateRequest_Get_AssetBundle(ScriptingObjectPtr self)
{
    AssetBundleCreateRequestOperation* operation = CreateRequestOperationOf(self);
    return operation != nullptr ? ScriptingWrapperFor(operation->GetAssetBundle()) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObjectPtr self)
{
    if (AssetBundleCreateRequestOperation* operation = CreateRequestOperationOf(self))
        operation->DisableCompatibilityCheck();
}

ScriptingStringRef LayerMask_LayerToName(int32_t layer)
{
    // Negative layers are out of bounds as well: they become large unsigned numbers.
    return ScriptingStringFromCpp(Orvel::TagManager::LayerToName(static_cast<uint32_t>(layer)));
}

int32_t LayerMask_NameToLayer(ScriptingStringPtr name) { return Orvel::TagManager::NameToLayer(ScriptingStringToCpp(name)); }

int32_t SystemInfo_Get_GraphicsShaderLevel() { return GetGraphicsShaderLevel(); }

ScriptingStringRef SystemInfo_Get_DeviceUniqueIdentifier()
{
    return ScriptingStringFromCpp(GetDeviceUniqueIdentifier());
}

// Text up to the first NUL, never past the stored length.
ScriptingStringRef TextAsset_Get_Text(ScriptingObjectPtr self)
{
    const std::string& script = GetNativeOrThrow<TextAsset>(self)->GetScript();
    const void* nul = std::memchr(script.data(), '\0', script.size());
    const size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - script.data()) : script.size();
    return ScriptingStringNewLength(script.data(), length);
}

// Every byte, NULs included.
ScriptingArrayRef TextAsset_Get_Bytes(ScriptingObjectPtr self)
{
    const std::string& script = GetNativeOrThrow<TextAsset>(self)->GetScript();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr byteClass = manager != nullptr ? manager->GetCommonClasses().byte : nullptr;
    return ValuesToScriptingArray(byteClass, reinterpret_cast<const uint8_t*>(script.data()),
                                  static_cast<int32_t>(script.size()));
}

void RegisterResourceBindings()
{
    RegisterInternalCall("OrvelEngine.ScriptableObject::Internal_CreateScriptableObject",
                         &ScriptableObject_Internal_CreateScriptableObject);
    RegisterInternalCall("OrvelEngine.ScriptableObject::CreateInstance", &ScriptableObject_CreateInstance);
    RegisterInternalCall("OrvelEngine.ScriptableObject::CreateInstanceFromType", &ScriptableObject_CreateInstanceFromType);
    RegisterInternalCall("OrvelEngine.Resources::FindObjectsOfTypeAll", &Resources_FindObjectsOfTypeAll);
    RegisterInternalCall("OrvelEngine.Resources::Load", &Resources_Load);
    RegisterInternalCall("OrvelEngine.Resources::GetBuiltinResource", &Resources_GetBuiltinResource);
    RegisterInternalCall("OrvelEngine.Resources::UnloadAsset", &Resources_UnloadAsset);
    RegisterInternalCall("OrvelEngine.Resources::UnloadUnusedAssets", &Resources_UnloadUnusedAssets);
    RegisterInternalCall("OrvelEngine.AssetBundle::Load", &AssetBundle_Load);
    RegisterInternalCall("OrvelEngine.AssetBundleCreateRequest::get_assetBundle", &AssetBundleCreateRequest_Get_AssetBundle);
    RegisterInternalCall("OrvelEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
                         &AssetBundleCreateRequest_DisableCompatibilityChecks);
    RegisterInternalCall("OrvelEngine.LayerMask::LayerToName", &LayerMask_LayerToName);
    RegisterInternalCall("OrvelEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
    RegisterInternalCall("OrvelEngine.SystemInfo::get_graphicsShaderLevel", &SystemInfo_Get_GraphicsShaderLevel);
    RegisterInternalCall("OrvelEngine.SystemInfo::get_deviceUniqueIdentifier", &SystemInfo_Get_DeviceUniqueIdentifier);
    RegisterInternalCall("OrvelEngine.TextAsset::get_text", &TextAsset_Get_Text);
    RegisterInternalCall("OrvelEngine.TextAsset::get_bytes", &TextAsset_Get_Bytes);
}

const bool s_ResourceBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterResourceBindings);
    return true;
}();
} // namespace

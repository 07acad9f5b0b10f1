#include "Runtime/Streaming/AssetBundle.h"

#include <algorithm>

#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::string ToLowerASCII(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
} // namespace

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) { SetHideFlags(4); }

AssetBundle::~AssetBundle()
{
    if (m_WebFileLoader != nullptr)
        m_WebFileLoader->Release();
}

void AssetBundle::SetWebFileLoader(WebFileLoader* loader)
{
    if (loader == m_WebFileLoader)
        return;
    // The loader held is the one whose content this bundle's file reads: letting it go for another would free
    // that content under the bundle.
    if (loader != nullptr && m_WebFileLoader != nullptr)
    {
        ErrorString(Format("The AssetBundle '%s' already holds the download it was made from.", GetName()).c_str());
        return;
    }
    if (loader != nullptr)
        loader->Retain();
    if (m_WebFileLoader != nullptr)
        m_WebFileLoader->Release();
    m_WebFileLoader = loader;
}

std::pair<AssetBundle::Container::iterator, AssetBundle::Container::iterator>
AssetBundle::GetEntriesForName(const std::string& name)
{
    return m_Container.equal_range(ToLowerASCII(name));
}

void AssetBundle::LoadPreloadRange(const AssetInfo& info)
{
    // Only the part of the stored range that lies in the table is walked: a range of 2^31 costs what the table holds.
    const int64_t start = std::max<int64_t>(info.preloadIndex, 0);
    const int64_t end = std::min<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, int64_t(m_PreloadTable.size()));
    for (int64_t i = start; i < end; ++i)
        m_PreloadTable[static_cast<size_t>(i)].Get();
}

Object* AssetBundle::LoadByClassID(const std::string& name, int32_t classID)
{
    auto range = GetEntriesForName(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        const AssetInfo info = it->second;
        Object* object = info.asset.Get();
        if (object == nullptr)
            continue;
        if (object->IsDerivedFromClassID(classID))
        {
            LoadPreloadRange(info);
            return object;
        }
        if (object->IsDerivedFromClassID(Orvel::GameObject::kClassID))
        {
            if (Orvel::Component* component = static_cast<Orvel::GameObject*>(object)->FindComponentByClass(classID))
            {
                LoadPreloadRange(info);
                return component;
            }
        }
    }
    return nullptr;
}

Object* AssetBundle::Load(const std::string& name, ScriptingClassPtr type)
{
    // Engine script classes stand for engine classes: an object's wrapper is of the requested class (or
    // derives from it) exactly when its engine class derives from the class the script type maps to.
    const int32_t classID = type != nullptr ? ScriptingClassToClassID(type) : -1;
    return classID >= 0 ? LoadByClassID(name, classID) : nullptr;
}

IMPLEMENT_OBJECT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

void RegisterAssetBundleClasses() { REGISTER_CLASS_CALLBACKS(AssetBundle, nullptr, nullptr, nullptr); }
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterAssetBundleClasses);

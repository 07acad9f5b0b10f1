#pragma once
// The object stored in a bundle's serialized file: asset names mapped to the bundle's objects, the objects to
// load with each asset, the main asset and the compatibility data written when the bundle was built. A bundle
// made from a download holds its web-file loader, which keeps the downloaded content alive.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class WebFileLoader;

class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject, 142)
    DECLARE_OBJECT_SERIALIZE()
public:
    struct AssetInfo
    {
        DECLARE_SERIALIZE(AssetInfo)
        int32_t preloadIndex = 0;
        int32_t preloadSize = 0;
        PPtr<Object> asset;
    };
    struct ScriptInfo
    {
        static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
        static constexpr bool kMightContainPPtr = false;
        std::string className;
        std::string nameSpace;
        std::string assemblyName;
        uint32_t hash = 0;
    };
    typedef std::multimap<std::string, AssetInfo> Container;

    AssetBundle(MemLabelId label, ObjectCreationMode mode);
    ~AssetBundle() override;

    bool ReservedFlagQuery() const override { return true; }

    // The bundle's object named name (lower-cased) that is of the script type, or, for a game object, its
    // first component of the type; its preload range is loaded first. Null when there is none.
    Object* Load(const std::string& name, ScriptingClassPtr type);
    // The same with an engine class ID in place of the script type.
    Object* LoadByClassID(const std::string& name, int32_t classID);
    std::pair<Container::iterator, Container::iterator> GetEntriesForName(const std::string& name);

    // The loader whose content holds the bundle's files; one reference is kept until destruction. A bundle
    // keeps the loader it was made from: another one is refused with an error.
    void SetWebFileLoader(WebFileLoader* loader);
    WebFileLoader* GetWebFileLoader() const { return m_WebFileLoader; }

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<ScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;
    uint32_t m_RuntimeCompatibility = 1;

private:
    void LoadPreloadRange(const AssetInfo& info);

    WebFileLoader* m_WebFileLoader = nullptr;
};

template <class TransferFunction>
void AssetBundle::AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction>
void AssetBundle::ScriptInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(className);
    TRANSFER(nameSpace);
    TRANSFER(assemblyName);
    TRANSFER(hash);
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // A bundle whose data ends early keeps 0 here rather than the default of a new bundle.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        m_RuntimeCompatibility = 0;
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    TRANSFER(m_ScriptCompatibility);
    TRANSFER(m_ClassCompatibility);
    TRANSFER(m_RuntimeCompatibility);
}

void RegisterAssetBundleClasses();

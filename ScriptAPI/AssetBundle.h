#pragma once
// OrvelEngine.AssetBundle and its two requests: a downloaded bundle's assets by name, the request
// whose asset is one of them, and the request that makes a bundle.
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class AssetBundle : public Object
{
    ORVEL_CLASS(AssetBundle)
public:
    // The bundle's first asset of that name (any letter case) of the type, or that component of a game
    // object there; null when there is none. A null type raises; so does a bundle that is gone.
    managed::Ref<OrvelEngine::Object> Load(System::String* name, System::Type* type);
    ORVEL_EXPOSE(Load);
};

class AssetBundleRequest : public AsyncOperation
{
    ORVEL_CLASS(AssetBundleRequest)
public:
    ORVEL_DECLARE_FIELD_WITH(m_AssetBundle, (.Private()), managed::Ref<AssetBundle>);
    ORVEL_DECLARE_FIELD_WITH(m_Path, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Type, (.Private()), managed::Ref<System::Type>);

    // Loads from the request's bundle (null raises NullReferenceException).
    managed::Ref<OrvelEngine::Object> get_asset();
    ORVEL_EXPOSE(get_asset);
};

class AssetBundleCreateRequest : public AsyncOperation
{
    ORVEL_CLASS(AssetBundleCreateRequest)
public:
    // The bundle made, or null.
    managed::Ref<AssetBundle> get_assetBundle();
    ORVEL_EXPOSE(get_assetBundle);
    void DisableCompatibilityChecks();
    ORVEL_EXPOSE(DisableCompatibilityChecks);
};
} // namespace OrvelEngine

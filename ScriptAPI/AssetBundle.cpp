#include "ScriptAPI/AssetBundle.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(AssetBundle, Object, "OrvelEngine.dll", "OrvelEngine", "AssetBundle")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(AssetBundleRequest, AsyncOperation, "OrvelEngine.dll", "OrvelEngine", "AssetBundleRequest")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(AssetBundleCreateRequest, AsyncOperation, "OrvelEngine.dll", "OrvelEngine", "AssetBundleCreateRequest")
{
    c.Sealed();
}

Ref<Object> AssetBundle::Load(System::String* name, System::Type* type)
{
    return ORVEL_ICALL(Object* (*)(AssetBundle*, System::String*, System::Type*),
                       "OrvelEngine.AssetBundle::Load(System.String,System.Type)")(this, name, type);
}

Ref<Object> AssetBundleRequest::get_asset()
{
    return managed::NullCheck(m_AssetBundle.Get())->Load(m_Path, m_Type);
}

Ref<AssetBundle> AssetBundleCreateRequest::get_assetBundle()
{
    return ORVEL_ICALL(AssetBundle* (*)(AssetBundleCreateRequest*), "OrvelEngine.AssetBundleCreateRequest::get_assetBundle()")(
        this);
}

void AssetBundleCreateRequest::DisableCompatibilityChecks()
{
    ORVEL_ICALL(void (*)(AssetBundleCreateRequest*), "OrvelEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()")(
        this);
}
} // namespace OrvelEngine

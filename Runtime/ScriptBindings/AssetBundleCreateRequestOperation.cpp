#include "Runtime/ScriptBindings/AssetBundleCreateRequestOperation.h"

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Streaming/AssetBundle.h"

AssetBundle* AssetBundleCreateRequestOperation::GetAssetBundle() const
{
    Object* object = PPtrBase::Resolve(m_BundleInstanceID);
    return object != nullptr && object->IsDerivedFromClassID(AssetBundle::kClassID) ? static_cast<AssetBundle*>(object)
                                                                                      : nullptr;
}

#include "Runtime/Player/PreloadData.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/AsyncOperation.h"

PreloadData::PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

std::vector<int32_t> PreloadData::GetAssetInstanceIDs() const
{
    std::vector<int32_t> instanceIDs;
    instanceIDs.reserve(m_Assets.size());
    for (const PPtr<Object>& asset : m_Assets)
        instanceIDs.push_back(asset.GetInstanceID());
    return instanceIDs;
}

IMPLEMENT_OBJECT_CLASS(PreloadData)
IMPLEMENT_OBJECT_SERIALIZE(PreloadData)

void RegisterPreloadClasses()
{
    REGISTER_CLASS_CALLBACKS(PreloadData, &InstallAsyncOperationSlots, nullptr, nullptr);
}

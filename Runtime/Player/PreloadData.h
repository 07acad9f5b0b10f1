#pragma once
// The asset (local ID 1 of a level's shared-assets file) that lists the objects a level needs from that file,
// read on the preload thread before the level itself.
#include <vector>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

class PreloadData : public NamedObject
{
    REGISTER_DERIVED_CLASS(PreloadData, NamedObject, 150)
    DECLARE_OBJECT_SERIALIZE()
public:
    PreloadData(MemLabelId label, ObjectCreationMode mode);

    bool ReservedFlagQuery() const override { return true; }

    std::vector<int32_t> GetAssetInstanceIDs() const;
    void SetAssets(const std::vector<PPtr<Object>>& assets) { m_Assets = assets; }

    std::vector<PPtr<Object>> m_Assets;
};

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

// The class callbacks of the preload module, handed to RegisterAllClasses with the frame's classes.
void RegisterPreloadClasses();

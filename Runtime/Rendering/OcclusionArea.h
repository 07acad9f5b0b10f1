#pragma once
// A box of the level marked for the occlusion bake (where views stand and occluders count). At run time it only
// keeps its stored values.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Component.h"

class OcclusionArea : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(OcclusionArea, Orvel::Component, 192)
    DECLARE_OBJECT_SERIALIZE()
public:
    OcclusionArea(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;

    Vector3f m_Size;
    Vector3f m_Center;
    bool m_IsViewVolume;
};

template <class TransferFunction>
void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    StoredVector3fView storedSize{m_Size};
    transfer.Transfer(storedSize, "m_Size", 0x200000);
    StoredVector3fView storedCenter{m_Center};
    transfer.Transfer(storedCenter, "m_Center", 0x200000);
    transfer.Transfer(m_IsViewVolume, "m_IsViewVolume");
    transfer.Align();
}

#pragma once
// A door of the baked occlusion data: while it is closed what lies behind it counts as hidden. Its open state
// feeds the culling scene's portal bit once an occlusion rebuild has mapped it; a portal on an inactive object,
// or a deactivated one, never blocks the view.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Component.h"

class OcclusionPortal : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(OcclusionPortal, Orvel::Component, 41)
    DECLARE_OBJECT_SERIALIZE()
public:
    OcclusionPortal(MemLabelId label, ObjectCreationMode mode);

    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;

    bool IsOpenEffective();
    bool GetOpen() const { return m_Open; }
    void SetOpen(bool open);
    int32_t GetPortalIndex() const { return m_PortalIndex; }
    // Set by the occlusion rebuild; -1 while unmapped.
    void SetPortalIndex(int32_t index) { m_PortalIndex = index; }

    Vector3f m_Center;
    Vector3f m_Size;

private:
    int32_t m_PortalIndex;
    bool m_Open;
};

template <class TransferFunction>
void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Open, "m_Open");
    transfer.Align();
    StoredVector3fView storedCenter{m_Center};
    transfer.Transfer(storedCenter, "m_Center", 0x200000);
    StoredVector3fView storedSize{m_Size};
    transfer.Transfer(storedSize, "m_Size", 0x200000);
}

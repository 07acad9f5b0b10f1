#pragma once
// A zone that makes wind for trees and particles: along its forward axis (directional) or out from its position
// fading to nothing at its radius (spherical), both modulated by a slow pulse. Zones that are enabled and active
// sit in one process-wide list, walked first to last.
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scene/Behaviour.h"

class WindZone : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(WindZone, Orvel::Behaviour, 182)
    DECLARE_OBJECT_SERIALIZE()
public:
    WindZone(MemLabelId label, ObjectCreationMode mode);
    ~WindZone() override;

    void CheckConsistency() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    // (x, y, z) the wind at the box, w its turbulence, at time seconds.
    Vector4f ComputeWindForce(const AABB& bounds, float time) const;

    int32_t m_Mode;
    float m_Radius;
    float m_WindMain;
    float m_WindTurbulence;
    float m_WindPulseMagnitude;
    float m_WindPulseFrequency;

    // The list links (null while not listed).
    WindZone* m_ListPrevious;
    WindZone* m_ListNext;
};

struct WindZoneList
{
    WindZone* first = nullptr;
    WindZone* last = nullptr;

    // Unlinks the zone when listed, then appends it.
    void Add(WindZone& zone);
    void Remove(WindZone& zone);
};

WindZoneList& GetWindZones();
// The summed wind of every listed zone at the box, at the time manager's current time; zeros for none.
Vector4f ComputeWindAtBounds(const WindZoneList& zones, const AABB& bounds);

template <class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

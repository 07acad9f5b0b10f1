#pragma once
// Shakes its own object with the hash-table tween kit from start, and logs once how far the object has been
// shaken off the place it started at, so a player run shows the shake moving it.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleShaker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleShaker)
public:
    ORVEL_DECLARE_FIELD(m_Amount, float);
    ORVEL_DECLARE_FIELD(m_Seconds, float);
    ORVEL_DECLARE_FIELD_WITH(m_Place, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

#pragma once
// The Animator level's lantern fish: its clip's root motion would carry it to the right, but this script
// defines OnAnimatorMove, so the Animator hands the motion over and the script moves the fish itself, up and
// down between low and high at climb units a second. The clip's event at its brightest glow reaches
// OnGlowBrightest; each is logged with its frame (the move once, the glow at each event).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleLantern : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLantern)
public:
    ORVEL_DECLARE_FIELD(low, float);
    ORVEL_DECLARE_FIELD(high, float);
    ORVEL_DECLARE_FIELD(climb, float);
    ORVEL_DECLARE_FIELD_WITH(m_Sinking, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Glows, (.NotSerialized()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnAnimatorMove, void());
    ORVEL_DECLARE_METHOD(OnGlowBrightest, void());
};

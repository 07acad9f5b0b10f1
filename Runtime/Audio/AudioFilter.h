#pragma once
// The base of the built-in audio filter components: each wraps one effect unit of the audio layer and
// sends its serialized fields to it. The unit is made on first need, bypassed while the filter is
// disabled, and sits in a source's wet group or on the listener's group (the source or listener puts it
// there). Parameters reach the layer only when they change.
#include <cstdint>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Scene/Behaviour.h"

class AudioFilter : public Orvel::Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioFilter, Orvel::Behaviour, 181)
public:
    AudioFilter(MemLabelId label, ObjectCreationMode mode, int32_t unitType);
    ~AudioFilter() override;

    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    // The unit, made (bypassed while disabled) when missing; null without a running audio layer.
    audio::Unit* GetOrCreateUnit();
    audio::Unit* GetUnit() const { return m_Unit; }
    void ReleaseUnit();
    // Sends the fields to the unit (nothing without one).
    virtual void ApplyParameters() = 0;
    int32_t GetUnitType() const { return m_UnitType; }

protected:
    void SendParameter(int32_t index, float value);

    int32_t m_UnitType;
    audio::Unit* m_Unit = nullptr;

private:
    float m_Sent[audio::kMaxUnitParameters];
};

// The audio layer of the audio manager, or null when it is not running.
audio::System* AudioKitSystem();
// Non-finite values take the default; finite ones are clamped.
float ClampOrDefault(float value, float min, float max, float defaultValue);
// Curves whose keys hold a non-finite number are refused: the keys are dropped with a logged error.
void DropNonFiniteKeys(AnimationCurve& curve, const char* name);
// Reads a curve from a stream and checks it.
#define ORVEL_TRANSFER_CHECKED_CURVE(transfer, curve, name) \
    do                                                      \
    {                                                       \
        (transfer).Transfer(curve, name);                   \
        if ((transfer).IsReading())                         \
            DropNonFiniteKeys(curve, name);                 \
    } while (false)

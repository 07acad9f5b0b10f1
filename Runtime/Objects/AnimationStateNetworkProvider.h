#pragma once
// What a network view asks of the legacy animation module to copy an Animation's states between peers:
// the state count, then one record per state (enabled, weight, time) read before sending and applied
// after receiving. The animation module fills the slot (GetIAnimationStateNetworkProvider).
#include <cstdint>

namespace Orvel
{
class Component;
}

struct AnimationStateNetworkRecord
{
    uint8_t enabled = 0;
    float weight = 0.0f;
    float time = 0.0f;
};
static_assert(sizeof(AnimationStateNetworkRecord) == 12, "a state travels through a 12-byte record");

class IAnimationStateNetworkProvider
{
public:
    virtual int32_t GetStateCount(Orvel::Component& animation) = 0;
    virtual void WriteStates(Orvel::Component& animation, AnimationStateNetworkRecord* records, int32_t count) = 0;
    virtual void ReadStates(Orvel::Component& animation, const AnimationStateNetworkRecord* records, int32_t count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};

// The legacy network view's access to an Animation's states: their count, then per state its enabled flag,
// weight and time, written before sending and applied after receiving.
#include <cmath>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Animation/Legacy/AnimationStateNetworkProvider.h"
#include "Runtime/Objects/AnimationStateNetworkProvider.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    int32_t GetStateCount(Orvel::Component& component) override
    {
        return static_cast<Animation&>(component).GetStateCount();
    }

    void WriteStates(Orvel::Component& component, AnimationStateNetworkRecord* records, int32_t count) override
    {
        Animation& animation = static_cast<Animation&>(component);
        const int32_t states = animation.GetStateCount();
        for (int32_t i = 0; i < count && i < states; ++i)
        {
            const AnimationState& state = *animation.GetStateAtIndex(i);
            records[i].enabled = state.IsEnabled() ? 1 : 0;
            records[i].weight = state.GetWeight();
            records[i].time = static_cast<float>(state.GetTime());
        }
    }

    // Records past the component's own count are ignored, as are weights and times that are not finite.
    void ReadStates(Orvel::Component& component, const AnimationStateNetworkRecord* records, int32_t count) override
    {
        Animation& animation = static_cast<Animation&>(component);
        const int32_t states = animation.GetStateCount();
        for (int32_t i = 0; i < count && i < states; ++i)
        {
            AnimationState& state = *animation.GetStateAtIndex(i);
            state.SetEnabled(records[i].enabled != 0);
            if (std::isfinite(records[i].weight))
                state.SetWeight(records[i].weight);
            if (std::isfinite(records[i].time))
                state.SetTime(records[i].time);
        }
    }
};
} // namespace

void CreateAnimationStateNetworkProvider()
{
    if (GetIAnimationStateNetworkProvider() == nullptr)
        SetIAnimationStateNetworkProvider(new AnimationStateNetworkProvider());
}

void DestroyAnimationStateNetworkProvider()
{
    delete static_cast<AnimationStateNetworkProvider*>(GetIAnimationStateNetworkProvider());
    SetIAnimationStateNetworkProvider(nullptr);
}

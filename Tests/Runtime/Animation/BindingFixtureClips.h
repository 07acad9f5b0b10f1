#pragma once
// Animation clips made in memory for the binding cache: each with a muscle clip of streamed, dense and
// constant curves and the generic bindings that address them in order.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationBindingRegistry.h"

class AnimationClip;

namespace animtest
{
// One binding of a fixture clip; constant values are used when the binding's curves fall in the constant part.
struct FixtureBinding
{
    GenericBinding binding;
    std::vector<float> constants;  // empty: animated (dense)
};

GenericBinding TransformCurve(uint32_t path, uint32_t attribute);
GenericBinding FloatBinding(uint16_t classID, uint32_t attribute, uint8_t customType = 0, uint32_t path = 0);

// A clip whose animated bindings are dense curves (in binding order), followed by its constant ones (their
// values in order); animated and constant bindings may be given in any order: the constant curves come last.
AnimationClip* NewFixtureClip(const char* name, const std::vector<FixtureBinding>& bindings);
// count clips of bindingCount bindings each: transforms (position, rotation, scale over shifting paths)
// and floats, a third of the transforms constant.
std::vector<AnimationClip*> NewFixtureClipSet(uint32_t count, uint32_t bindingCount);
void DestroyFixtureClips(const std::vector<AnimationClip*>& clips);
} // namespace animtest

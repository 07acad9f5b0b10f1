#pragma once
// The binding cache of a controller: the bindings of all its clips merged into one set, a value slot per
// distinct binding, per clip which curve feeds which slot, per layer the slots it may write, and which
// curves drive controller parameters. It holds no scene object, so every Animator playing the controller
// shares it.
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Objects/PPtr.h"

class AnimationClip;
namespace Torsade
{
struct ControllerConstant;
struct AnimationSetBindings;
} // namespace Torsade

// The order of bindings in the cache: transform bindings first, by attribute then path; then the rest.
struct GenericBindingLess
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const;
};

struct TransformBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;  // 1 position, 2 rotation, 3 scale
};

struct AnimatorBindingCache
{
    uint32_t floatBindingCount = 0;
    GenericBinding* floatBindings = nullptr;
    uint32_t objectBindingCount = 0;
    GenericBinding* objectBindings = nullptr;
    uint32_t animatedTransformBindingCount = 0;
    uint32_t transformBindingCount = 0;
    TransformBinding* transformBindings = nullptr;
    uint32_t constantValueCount = 0;
    float* constantValues = nullptr;
    Torsade::AnimationSetBindings* animationSet = nullptr;
};

namespace AnimatorBindings
{
typedef std::vector<PPtr<AnimationClip>> ClipList;

// Null when there is no controller constant. A clip that is missing, has no muscle clip, or whose curves
// cannot be addressed by 16-bit indices takes no part (the last with one error naming it).
AnimatorBindingCache* BuildBindingCache(const ClipList& clips, const Torsade::ControllerConstant* controller,
                                        Torsade::memory::Allocator& allocator);
void DestroyBindingCache(AnimatorBindingCache* cache, Torsade::memory::Allocator& allocator);
} // namespace AnimatorBindings

// The curves a transform binding spans: 3 for position and scale, 4 for rotation, else 1.
uint32_t TransformAttributeCurveCount(uint32_t attribute);
// A curve of the Animator (class 95) of custom type 8 has no value slot.
bool IsExcludedAnimatorBinding(const GenericBinding& binding);

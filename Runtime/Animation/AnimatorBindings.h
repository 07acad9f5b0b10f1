#pragma once
// Where an Animator's evaluation lands in the scene below its binding root: avatar skeleton nodes bound to
// Transforms (by path hash, or by name among the root's children for a flattened hierarchy), every value
// slot of the controller's binding cache given a write target, the default values read from those targets,
// and the writes that copy evaluated values back. Bound objects are watched: a destroyed one is forgotten
// before its memory goes.
#include <cstdint>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Animation/Torsade/ControllerBindingContext.h"

namespace Orvel
{
class Transform;
}
struct AnimatorBindingCache;

struct AvatarTransformBindings
{
    struct FlattenedEntry
    {
        Orvel::Transform* transform = nullptr;
        int32_t nameNode = -1;
        int32_t poseNode = -1;
    };
    uint32_t nodeCount = 0;
    Orvel::Transform** nodes = nullptr;  // per avatar skeleton node, null when unbound
    int32_t changeMask = 0;
    uint32_t flattenedCount = 0;
    FlattenedEntry* flattened = nullptr;
};

struct AnimatorGenericBindings
{
    uint32_t transformTargetCount = 0;
    CurveTarget* transformTargets = nullptr;  // kind 1 position, 2 rotation, 3 scale; target a Transform
    uint32_t floatTargetCount = 0;
    CurveTarget* floatTargets = nullptr;
    uint32_t objectTargetCount = 0;
    CurveTarget* objectTargets = nullptr;
    int32_t changeMask = 0;
    uint8_t hasRectTransform = 0;
    uint8_t constantClipSampling = 0;
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
    Torsade::ControllerBindingContext context;
    // Owned by the bindings; the context reads them.
    Torsade::ValueArrayConstant* valueConstant = nullptr;
    Torsade::ValueArray* defaultValues = nullptr;
    Torsade::SkeletonNodeValueIndex* nodeValueIndices = nullptr;
    uint8_t* layerRootMotion = nullptr;
};

namespace AnimatorBindings
{
using Torsade::memory::Allocator;

AvatarTransformBindings* CreateTransformBindings(Orvel::Transform& root, const Torsade::AvatarConstant& avatar,
                                                 Allocator& allocator);
AvatarTransformBindings* CreateTransformBindingsOptimized(Orvel::Transform& root,
                                                          const Torsade::AvatarConstant& avatar,
                                                          Allocator& allocator);
void DestroyTransformBindings(AvatarTransformBindings* bindings, Allocator& allocator);

AnimatorGenericBindings* CreateGenericBindings(const AnimatorBindingCache& cache, Orvel::Transform& root,
                                               const Torsade::AvatarConstant& avatar,
                                               const Torsade::ControllerConstant& controller,
                                               bool allowConstantClipSampling, Allocator& allocator);
AnimatorGenericBindings* CreateGenericBindingsOptimized(const AnimatorBindingCache& cache, Orvel::Transform& root,
                                                        const Torsade::AvatarConstant& avatar,
                                                        const Torsade::ControllerConstant& controller,
                                                        bool allowConstantClipSampling, Allocator& allocator);
void DestroyGenericBindings(AnimatorGenericBindings* bindings, Allocator& allocator);

// Transform channel writes raise change flags only; NotifyTransformChanged (or SetRootValues) sends them.
void SetTransformValues(const AnimatorGenericBindings& bindings, const Torsade::ValueArray& values,
                        const Orvel::Transform* skip);
bool HasRootBindings(const AnimatorGenericBindings& bindings);
void SetRootValues(const AnimatorGenericBindings& bindings, const Torsade::ValueArray& values, Orvel::Transform& root);
// One notification per run of changed targets on one object.
void SetGenericFloatValues(const AnimatorGenericBindings& bindings, const Torsade::ValueArray& values);
void SetGenericPPtrValues(const AnimatorGenericBindings& bindings, const Torsade::ValueArray& values);
// Nodes 1 on, local translation and rotation; node 0 and scales are never written.
void SetHumanPoseToTransforms(const AvatarTransformBindings& bindings, const Torsade::SkeletonPose& localPose);
void SetFlattenedPoseToTransforms(const AvatarTransformBindings& bindings, const Torsade::SkeletonPose& worldPose);
void NotifyTransformChanged(Orvel::Transform& root, const AnimatorGenericBindings* generic,
                            const AvatarTransformBindings* transforms);
} // namespace AnimatorBindings

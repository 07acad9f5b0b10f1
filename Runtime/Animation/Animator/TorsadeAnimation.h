#pragma once
// The animation module's entry for skinned meshes whose bones live in an Animator's skeleton (an Animator
// without a Transform hierarchy): bone mapping by name hash, world matrices of skeleton nodes, and the job
// that turns an evaluated pose into skinning matrices. It holds no state.
#include "Runtime/Objects/ModuleInterfaces.h"

class TorsadeAnimation final : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(Object& animator) override;
    bool GetSkeletonWorldMatrices(Object& animator, const uint16_t* skeletonIndices, size_t count,
                                  float* outMatrices) override;
    AnimatorSkinningJobFunction GetSkinningJobFunction() override;
    bool MapBonesToSkeleton(Object& animator, const uint32_t* boneNameHashes, size_t count,
                            uint16_t* outSkeletonIndices) override;
    virtual ~TorsadeAnimation() = default;
};

// One skinned mesh's matrices from its Animator's global pose: base x node world matrix x bind pose.
void* ComputeSkinningMatricesJob(void* record);

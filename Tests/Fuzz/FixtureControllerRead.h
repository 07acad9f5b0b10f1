#pragma once
// Shared by the controller fuzz targets: a stored animator controller read and finished over fixture clips
// (its clip list, at most 64 long, cycling through them), and the data set one Animator makes from it.
#include <algorithm>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

inline AnimatorController* ReadControllerOverFixtureClips(const std::vector<UInt8>& body,
                                                         const std::vector<AnimationClip*>& fixtures)
{
    AnimatorController* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    ReadObjectFromMemory(*controller, body, 0);
    AnimatorController::AnimationClips& clips = controller->EditAnimationClips();
    clips.resize(std::min<size_t>(clips.size(), 64));
    for (size_t i = 0; i < clips.size(); ++i)
        clips[i] = PPtr<AnimationClip>(fixtures[i % fixtures.size()]);
    controller->FinishLoad(0);
    return controller;
}

// An Animator's controller memory, evaluation scratch and clip sampling states, over an empty avatar.
struct FuzzDataSet
{
    Torsade::memory::TorsadeAllocator allocator{kMemAnimation};
    Torsade::AvatarConstant* avatar = nullptr;
    Torsade::ControllerMemory* memory = nullptr;
    Torsade::ControllerEvalScratch* scratch = nullptr;
    Torsade::ClipEvaluationSet* sampling = nullptr;

    FuzzDataSet(const Torsade::ControllerConstant& constant, const Torsade::AnimationSetBindings& set)
    {
        avatar = Torsade::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, Torsade::xform(), allocator);
        memory = Torsade::CreateControllerMemory(constant, *avatar, set, set.valueConstant, allocator);
        scratch = Torsade::CreateControllerEvalScratch(constant, *avatar, set, set.valueConstant, allocator);
        sampling = Torsade::CreateClipEvaluationSet(set, true, allocator);
    }
    ~FuzzDataSet()
    {
        Torsade::DestroyClipEvaluationSet(sampling, allocator);
        Torsade::DestroyControllerEvalScratch(scratch, allocator);
        Torsade::DestroyControllerMemory(memory, allocator);
        Torsade::DestroyAvatarConstant(avatar, allocator);
    }
    FuzzDataSet(const FuzzDataSet&) = delete;
    FuzzDataSet& operator=(const FuzzDataSet&) = delete;
};

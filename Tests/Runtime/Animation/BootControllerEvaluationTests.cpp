// The boot bundle's fish controller and rig read as the player reads them and evaluated through the
// whole prepare pass at 60 frames a second: the state machines stepped, the state's clip written straight
// into the output, the transition into the hit reaction blended from two entries, playback records kept,
// the unanimated values filled from the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/LayerPass.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"

using namespace Torsade;

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;

// One Animator's whole data set over a loaded controller's binding cache.
struct EvaluatedAnimator
{
    memory::TorsadeAllocator allocator{kMemAnimation};
    const ControllerConstant* controller = nullptr;
    const AvatarConstant* avatar = nullptr;
    const AnimationSetBindings* bindings = nullptr;
    AvatarEvalInput* input = nullptr;
    AvatarEvalMemory* memory = nullptr;
    AvatarEvalScratch* scratch = nullptr;
    AvatarEvalOutput* output = nullptr;
    ControllerMemory* controllerMemory = nullptr;
    ControllerEvalScratch* controllerScratch = nullptr;
    ClipEvaluationSet* clips = nullptr;
    ValueArray* defaults = nullptr;
    ControllerBindingContext context;

    bool Make(AnimatorController& loaded, const AvatarConstant& rig)
    {
        const AnimatorBindingCache* cache = loaded.GetBindingCache();
        controller = loaded.GetControllerConstant();
        avatar = &rig;
        if (cache == nullptr || controller == nullptr)
            return false;
        bindings = cache->animationSet;
        input = CreateAvatarEvalInput(rig, allocator);
        memory = CreateAvatarEvalMemory(rig, allocator);
        scratch = CreateAvatarEvalScratch(rig, allocator);
        output = CreateAvatarEvalOutput(rig, true, allocator);
        controllerMemory = CreateControllerMemory(*controller, rig, *bindings, bindings->valueConstant, allocator);
        memory->m_ControllerMemory.Set(controllerMemory);
        controllerScratch = CreateControllerEvalScratch(*controller, rig, *bindings, bindings->valueConstant, allocator);
        scratch->controllerScratch = controllerScratch;
        clips = CreateClipEvaluationSet(*bindings, false, allocator);
        output->values = CreateValueArray(bindings->valueConstant, allocator);
        defaults = CreateValueArray(bindings->valueConstant, allocator);
        context.defaultValues = defaults;
        context.avatar = avatar;
        context.controller = controller;
        context.bindings = bindings;
        input->deltaTime = kFrameTime;
        return controllerMemory != nullptr && controllerScratch != nullptr && clips != nullptr;
    }
    ~EvaluatedAnimator()
    {
        DestroyValueArray(defaults, allocator);
        DestroyClipEvaluationSet(clips, allocator);
        DestroyControllerEvalScratch(controllerScratch, allocator);
        DestroyAvatarEvalOutput(output, allocator);
        DestroyAvatarEvalInput(input, allocator);
        DestroyControllerMemory(controllerMemory, allocator);
        DestroyAvatarEvalMemory(memory, allocator);
        DestroyAvatarEvalScratch(scratch, allocator);
    }
    void Evaluate()
    {
        StepStateMachines(*avatar, *input, *output, *memory, *scratch, controller, *bindings);
        EvaluateLayers(context, *input, *output, *memory, *scratch, *clips);
        AdvanceAvatarX(*avatar, *input, *output, *memory);
        memory->m_FirstEval = false;
    }
    void SetBool(const char* name, bool value)
    {
        const int32_t found = FindValueIndex(controller->m_Values.Get(), CRC32::Hash(name));
        ASSERT_GE(found, 0) << name;
        controllerMemory->m_Values->m_BoolValues[controller->m_Values->m_ValueArray[uint32_t(found)].m_Index] = value;
    }
};

class BootControllerEvaluation : public animtest::WrittenBundleTest<animtest::kBootBundle>
{
};
} // namespace

TEST_F(BootControllerEvaluation, TheFishsPreparePassWritesItsClipsAndBlendsTheHitReactionIn)
{
    AnimatorController* controller = Load<AnimatorController>(2150);
    Avatar* rig = Load<Avatar>(1810);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(rig, nullptr);
    for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
        if (AnimationClip* loaded = clip.Get())
            m_Objects.push_back(loaded);
    EvaluatedAnimator fish;
    ASSERT_TRUE(fish.Make(*controller, *rig->GetAvatarConstant()));
    ASSERT_GT(fish.output->values->m_ScaleValues.size, 0u);

    float smallest = 10.0f, largestBeforeHit = 0.0f;
    uint32_t mostEntries = 0, transitionFrames = 0;
    std::string table = "frame  entries  records  weight  scale.x\n";
    for (int frame = 0; frame < 90; ++frame)
    {
        if (frame == 30)
        {
            fish.SetBool("Hit", true);
            fish.SetBool("Swim", false);
        }
        fish.Evaluate();
        const StateMachineResult& result = *fish.controllerScratch->stateMachineResults[0];
        const uint32_t entries = result.current.motionSets[0].count + result.next.motionSets[0].count;
        mostEntries = std::max(mostEntries, entries);
        transitionFrames += entries == 2;
        const float scale = fish.output->values->m_ScaleValues[0].x;  // the width the flinch narrows
        if (frame < 30)
            largestBeforeHit = std::max(largestBeforeHit, scale);
        else
            smallest = std::min(smallest, scale);
        ASSERT_EQ(fish.controllerScratch->clipRecordCount, entries) << frame;
        const ClipPlaybackRecord& record = fish.controllerScratch->clipRecords[0];
        EXPECT_EQ(record.layerIndex, 0u);
        EXPECT_TRUE(std::isfinite(record.time));
        char line[80];
        std::snprintf(line, sizeof(line), "%5d  %7u  %7u  %.3f   %.4f\n", frame, entries,
                      fish.controllerScratch->clipRecordCount, result.transitionWeight, scale);
        table += line;
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(mostEntries, 2u) << table;
    EXPECT_GT(transitionFrames, 3u) << "the swim-to-hit blend ran over several frames\n" << table;
    EXPECT_NEAR(smallest, 0.75f, 0.02f) << "the flinch narrows the fish\n" << table;
    EXPECT_GT(largestBeforeHit, smallest + 0.1f) << table;
    for (const float4& scale : fish.output->values->m_ScaleValues)
        EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z));
}

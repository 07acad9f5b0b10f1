// The legacy Animation component's sampling: 30 components, each with one looping state whose clip moves 40
// children, sampled and written a frame, against a bare evaluation loop over the same curves (the floor);
// and rebinding 40 states of 40 curves each, against inserting the same keys into a std::unordered_map.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace
{
constexpr int kComponents = 30;
constexpr int kCurves = 40;

AnimationClip* MovingClip(const std::string& name, int curves)
{
    std::string text = "name " + name + "\nwrap 2\n";
    for (int i = 0; i < curves; ++i)
        text += "position c" + std::to_string(i) + "\nkey 0 0 0 0\nkey 0.5 1 2 3\nkey 1 0 0 0\n";
    auto* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::string error;
    BuildAnimationClipFromText(text, *clip, error);
    clip->FinishLoad(0);
    return clip;
}

Animation& AnimatedHierarchy(const std::vector<AnimationClip*>& clips)
{
    const char* rootComponents[] = {"Transform", "Animation", nullptr};
    const char* childComponents[] = {"Transform", nullptr};
    Orvel::GameObject* root = Orvel::CreateGameObjectWithComponents("Root", rootComponents);
    for (int i = 0; i < kCurves; ++i)
    {
        std::string name = "c";
        name += std::to_string(i);
        Orvel::GameObject* child = Orvel::CreateGameObjectWithComponents(name.c_str(), childComponents);
        child->GetTransform()->SetParent(root->GetTransform());
    }
    Animation& animation = *root->QueryComponent<Animation>();
    std::vector<PPtr<AnimationClip>> references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    animation.SetClips(references);
    return animation;
}

struct SamplingFixture
{
    AnimationClip* clip = nullptr;
    std::vector<Animation*> components;

    SamplingFixture()
    {
        StartEngineForTests();
        clip = MovingClip("Sway", kCurves);
        for (int i = 0; i < kComponents; ++i)
        {
            Animation& animation = AnimatedHierarchy({clip});
            animation.Play("Sway", Animation::kStopSameLayer);
            components.push_back(&animation);
        }
    }
};

SamplingFixture& Sampling()
{
    static SamplingFixture fixture;
    return fixture;
}

void BM_SampleComponents(benchmark::State& state)
{
    SamplingFixture& fixture = Sampling();
    float time = 0.0f;
    for (auto _ : state)
    {
        time += 0.013f;
        for (Animation* animation : fixture.components)
        {
            animation->GetStateAtIndex(0)->SetTime(time);
            animation->Sample();
        }
    }
    state.SetItemsProcessed(state.iterations() * kComponents * kCurves);
}
BENCHMARK(BM_SampleComponents);

// The floor: the same curves evaluated at the same times, nothing blended or written.
void BM_EvaluateCurvesFloor(benchmark::State& state)
{
    SamplingFixture& fixture = Sampling();
    float time = 0.0f;
    float sum = 0.0f;
    for (auto _ : state)
    {
        time += 0.013f;
        const float wrapped = AnimationState::WrapTime({0.0f, 1.0f}, AnimationState::kWrapLoop, time);
        for (int c = 0; c < kComponents; ++c)
            for (Vector3Curve& curve : fixture.clip->GetPositionCurves())
                sum += curve.curve.Evaluate(wrapped).x;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kComponents * kCurves);
}
BENCHMARK(BM_EvaluateCurvesFloor);

struct RebindFixture
{
    std::vector<AnimationClip*> clips;
    Animation* animation = nullptr;

    RebindFixture()
    {
        StartEngineForTests();
        for (int i = 0; i < 40; ++i)
            clips.push_back(MovingClip("Clip" + std::to_string(i), kCurves));
        animation = &AnimatedHierarchy(clips);
        animation->GetStateCount();
    }
};

RebindFixture& Rebind()
{
    static RebindFixture fixture;
    return fixture;
}

void BM_RebuildBindings(benchmark::State& state)
{
    RebindFixture& fixture = Rebind();
    for (auto _ : state)
        fixture.animation->RebuildBindings();
    state.SetItemsProcessed(state.iterations() * 40 * kCurves);
}
BENCHMARK(BM_RebuildBindings);

// The peer: the same keys (path and attribute) into a std::unordered_map, looked up again per state.
void BM_UnorderedMapKeys(benchmark::State& state)
{
    RebindFixture& fixture = Rebind();
    for (auto _ : state)
    {
        std::unordered_map<std::string, int> keys;
        for (AnimationClip* clip : fixture.clips)
            for (Vector3Curve& curve : clip->GetPositionCurves())
                keys.emplace(curve.path + "\n" + "m_LocalPosition", int(keys.size()));
        int found = 0;
        for (AnimationClip* clip : fixture.clips)
            for (Vector3Curve& curve : clip->GetPositionCurves())
                found += keys.find(curve.path + "\n" + "m_LocalPosition")->second;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 40 * kCurves);
}
BENCHMARK(BM_UnorderedMapKeys);
} // namespace

ORVEL_BENCHMARK_MAIN();

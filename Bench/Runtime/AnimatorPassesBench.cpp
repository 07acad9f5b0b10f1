// Both Animator passes over 200 fish-like Animators (a root and eight animated transforms, a controller of
// two states whose clips move all eight) on 1 and 4 job workers, against the floor of writing the same
// local positions and rotations straight to the same transforms and flushing each fish once; and an empty
// job group of 200 jobs, the scheduler's own share of the per-Animator cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

using Orvel::Transform;

namespace
{
constexpr int kFishCount = 200;
constexpr int kPartCount = 8;

// "Body", then "P1" ... "P7", each below the one before.
std::string PartName(int part)
{
    if (part == 0)
        return "Body";
    std::string name(1, 'P');
    name.append(std::to_string(part));
    return name;
}

std::string PartPath(int part)
{
    std::string path = PartName(0);
    for (int i = 1; i <= part; ++i)
        path.append(1, '/').append(PartName(i));
    return path;
}

// A one-second loop swaying every part about y and bobbing it, the amplitude scaled.
std::string ClipText(const char* name, float amplitude)
{
    std::ostringstream text;
    text << "name " << name << "\ntype 2\nrange 0 1\nloop 1\n";
    for (int part = 0; part < kPartCount; ++part)
    {
        const char* attributes[7] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z", "m_LocalRotation.x",
                                     "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
        for (int a = 0; a < 7; ++a)
        {
            text << "dense " << PartPath(part) << " " << attributes[a] << "\nsample";
            for (int frame = 0; frame <= 30; ++frame)
            {
                const float angle = amplitude * std::sin(6.2831853f * float(frame) / 30.0f + float(part));
                const float half = angle / 2;
                const float values[7] = {0.5f, 0.1f * angle, 0.0f, 0.0f, std::sin(half), 0.0f, std::cos(half)};
                text << " " << values[a];
            }
            text << "\n";
        }
    }
    return text.str();
}

struct School
{
    Avatar* rig = nullptr;
    AnimatorController* controller = nullptr;
    std::vector<AnimationClip*> clips;
    std::vector<Orvel::GameObject*> fish;
    std::vector<Animator*> animators;
    std::vector<std::vector<Transform*>> parts;

    School()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CreateMessageHandlerTable();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        BuildMessageHandlerTable();
        std::string error;
        std::ostringstream rigText;
        rigText << "name Bench/Rig\nnode - -1\n";
        for (int part = 0; part < kPartCount; ++part)
            rigText << "node " << PartName(part) << " " << part << "\n";
        rig = static_cast<Avatar*>(
            Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        BuildAvatarFromText(rigText.str(), *rig, error);
        rig->FinishLoad(0);
        controller = static_cast<AnimatorController*>(
            Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        std::vector<int32_t> clipIDs;
        BuildAnimatorControllerFromText("name Bench/Fish\nclip 1\nclip 2\nbool Hit 0\nlayer Base\nstate Swim 0 loop\n"
                                        "state Hit 1 loop\ntransition Swim Hit if Hit 0.1\n",
                                        *controller, clipIDs, error);
        for (const auto& [name, amplitude] : {std::pair{"Swim", 0.3f}, std::pair{"Hit", 0.8f}})
        {
            AnimationClip* clip = static_cast<AnimationClip*>(
                Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            BuildAnimationClipFromText(ClipText(name, amplitude), *clip, error);
            clip->FinishLoad(0);
            clips.push_back(clip);
            controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
        }
        controller->FinishLoad(0);
        const char* names[] = {"Transform", nullptr};
        for (int i = 0; i < kFishCount; ++i)
        {
            Orvel::GameObject* root = Orvel::CreateGameObjectWithComponents("Fish", names);
            fish.push_back(root);
            std::vector<Transform*> chain;
            Transform* parent = root->GetTransform();
            for (int part = 0; part < kPartCount; ++part)
            {
                const std::string name = PartName(part);
                Transform* child = Orvel::CreateGameObjectWithComponents(name.c_str(), names)->GetTransform();
                child->SetParent(parent);
                chain.push_back(child);
                parent = child;
            }
            parts.push_back(chain);
            auto* animator = static_cast<Animator*>(Orvel::AddComponent(*root, Animator::kClassID, nullptr, &error));
            animator->SetAvatar(rig);
            animator->SetRuntimeAnimatorController(controller);
            animator->FinishLoad(0);
            animators.push_back(animator);
        }
    }
};

School& TheSchool()
{
    static School school;
    return school;
}

void RunPasses(benchmark::State& state)
{
    School& school = TheSchool();
    DestroyJobScheduler();
    CreateJobScheduler(int(state.range(0)));
    for (auto _ : state)
        Animator::UpdateAvatars(school.animators.data(), school.animators.size(), true, true, 1.0f / 60.0f, 0.0f);
    state.counters["per_animator"] = benchmark::Counter(double(state.iterations()) * kFishCount,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DestroyJobScheduler();
}

// The floor: the same channels stored and one flush per fish, no evaluation.
void WriteDirectly(benchmark::State& state)
{
    School& school = TheSchool();
    float angle = 0.0f;
    for (auto _ : state)
    {
        angle += 0.01f;
        for (int i = 0; i < kFishCount; ++i)
        {
            for (Transform* part : school.parts[size_t(i)])
            {
                part->SetLocalPositionDeferred(Vector3f(0.5f, 0.1f * angle, 0.0f));
                part->SetLocalRotationDeferred(Quaternionf(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)));
            }
            school.fish[size_t(i)]->GetTransform()->FlushPendingChanges();
        }
    }
    state.counters["per_animator"] = benchmark::Counter(double(state.iterations()) * kFishCount,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void* EmptyJob(void* data) { return data; }

void EmptyJobGroup(benchmark::State& state)
{
    DestroyJobScheduler();
    CreateJobScheduler(int(state.range(0)));
    JobScheduler& scheduler = *GetJobScheduler();
    std::vector<void*> results(kFishCount);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kFishCount);
        for (int i = 0; i < kFishCount; ++i)
            scheduler.SubmitJob(group, &EmptyJob, &results[size_t(i)], &results[size_t(i)]);
        scheduler.WaitForGroup(group);
    }
    state.counters["per_job"] = benchmark::Counter(double(state.iterations()) * kFishCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DestroyJobScheduler();
}
} // namespace

BENCHMARK(RunPasses)->Arg(1)->Arg(4)->UseRealTime();
BENCHMARK(WriteDirectly)->UseRealTime();
BENCHMARK(EmptyJobGroup)->Arg(1)->Arg(4)->UseRealTime();
BENCHMARK_MAIN();

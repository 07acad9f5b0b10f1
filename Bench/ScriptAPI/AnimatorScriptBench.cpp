// The animation bindings against their native floors: a bool set by name from a script (hash and binding) against
// the native set with a precomputed hash; the script name hash against zlib's crc32 of the same bytes; and a legacy
// clip played by name from a script against the native play.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/ScriptBenchEngine.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Animator.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace
{
using managed::Ref;

// A fish with an Animator on a controller with the bool "Hit", and a diver with a legacy Animation of two clips.
struct Scene
{
    Animator* animator = nullptr;
    Animation* animation = nullptr;
};

Scene& BenchScene()
{
    static Scene scene = [] {
        StartScriptBenchEngine("animator-script-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        Scene made;
        std::vector<Object*> objects;  // kept for the program's life
        std::string error;
        Avatar* rig = animtest::AvatarFromTextFile(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/FishRig.avatar", objects, error);
        AnimatorController* controller = animtest::ControllerOfClip(
            "name Sway\ntype 2\nrange 0 1\nloop 1\nconstant Body m_LocalScale.x 1\n",
            "name Probe\nclip 1\nbool Swim 1\nbool Hit 0\nlayer Base\nstate Swim 0 loop\nstate Hit 0\n", objects, error);
        const char* const fishComponents[] = {"Transform", nullptr};
        Orvel::GameObject* fish = Orvel::CreateGameObjectWithComponents("Fish", fishComponents);
        Orvel::GameObject* body = Orvel::CreateGameObjectWithComponents("Body", fishComponents);
        body->GetTransform()->SetParent(fish->GetTransform());
        made.animator = static_cast<Animator*>(Orvel::AddComponent(*fish, Animator::kClassID, nullptr, &error));
        made.animator->SetAvatar(rig);
        made.animator->SetRuntimeAnimatorController(controller);
        made.animator->FinishLoad(0);
        made.animator->IsReady();

        const char* const diverComponents[] = {"Transform", "Animation", nullptr};
        Orvel::GameObject* diver = Orvel::CreateGameObjectWithComponents("Diver", diverComponents);
        made.animation = diver->QueryComponent<Animation>();
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : {"walk", "run"})
        {
            auto* clip = static_cast<AnimationClip*>(
                Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            BuildAnimationClipFromText(std::string("name ") + name + "\nwrap 2\nposition -\nkey 0 0 0 0\nkey 1 1 0 0\n", *clip, error);
            clip->FinishLoad(0);
            clips.push_back(PPtr<AnimationClip>(clip));
        }
        made.animation->SetClips(clips);
        made.animation->BuildAnimationStates();
        return made;
    }();
    return scene;
}

void BM_ScriptSetBoolByName(benchmark::State& state)
{
    Scene& scene = BenchScene();
    Ref<OrvelEngine::Animator> animator(reinterpret_cast<OrvelEngine::Animator*>(ScriptingWrapperFor(scene.animator)));
    Ref<System::String> name = System::String::New("Hit");
    bool value = false;
    for (auto _ : state)
    {
        animator->SetBool(name.Get(), value);
        value = !value;
    }
}
BENCHMARK(BM_ScriptSetBoolByName);

void BM_NativeSetBoolStringHashed_Floor(benchmark::State& state)
{
    Scene& scene = BenchScene();
    const uint32_t hash = Animator::StringToHash("Hit");
    bool value = false;
    int32_t results = 0;
    for (auto _ : state)
    {
        results += scene.animator->SetBoolString(hash, value);
        value = !value;
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_NativeSetBoolStringHashed_Floor);

void BM_ScriptStringToHash(benchmark::State& state)
{
    BenchScene();
    Ref<System::String> name = System::String::New("Base Layer.Swim");
    int32_t sum = 0;
    for (auto _ : state)
    {
        sum += OrvelEngine::Animator::StringToHash(name.Get());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScriptStringToHash);

void BM_ZlibCrc32_Peer(benchmark::State& state)
{
    const std::string name = "Base Layer.Swim";
    uLong sum = 0;
    for (auto _ : state)
    {
        sum += crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ZlibCrc32_Peer);

void BM_ScriptAnimationPlayByName(benchmark::State& state)
{
    Scene& scene = BenchScene();
    Ref<OrvelEngine::Animation> animation(reinterpret_cast<OrvelEngine::Animation*>(ScriptingWrapperFor(scene.animation)));
    Ref<System::String> names[] = {System::String::New("walk"), System::String::New("run")};
    int played = 0, i = 0;
    for (auto _ : state)
    {
        played += animation->Play(names[i].Get()) ? 1 : 0;
        i ^= 1;
    }
    benchmark::DoNotOptimize(played);
}
BENCHMARK(BM_ScriptAnimationPlayByName);

void BM_NativeAnimationPlay_Floor(benchmark::State& state)
{
    Scene& scene = BenchScene();
    const std::string names[] = {"walk", "run"};
    int played = 0, i = 0;
    for (auto _ : state)
    {
        played += scene.animation->Play(names[i], Animation::kStopSameLayer) ? 1 : 0;
        i ^= 1;
    }
    benchmark::DoNotOptimize(played);
}
BENCHMARK(BM_NativeAnimationPlay_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();

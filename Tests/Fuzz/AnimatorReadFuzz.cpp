// libFuzzer target over the Animator's stored form: the input (first byte: read flags) is read into an
// Animator on a fixture fish ("Fish" with its "Body" and a "Tail" below it), whose avatar and controller are
// the boot bundle's fish rig and controller built from their text sources with their three clips. Whatever
// culling mode, update mode and flags it reads, FinishLoad binds it and two frames of both passes run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

namespace
{
std::string ReadSource(const char* name)
{
    std::ifstream in(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& Source(const char* name)
{
    static std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [known, text] : texts)
        if (known == name)
            return text;
    texts.emplace_back(name, ReadSource(name));
    return texts.back().second;
}

// Built once: the rig, controller and clips are not what the input holds, and parsing their text sources for
// every input took half of each run. An animator registers with them as a user and goes with its game object, so
// what an input leaves in them (a user list still naming a destroyed animator) shows on the next inputs.
struct FishAssets
{
    Avatar* rig = nullptr;
    AnimatorController* controller = nullptr;
    std::vector<AnimationClip*> clips;

    FishAssets()
    {
        std::string error;
        rig = static_cast<Avatar*>(
            Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        BuildAvatarFromText(Source("FishRig.avatar"), *rig, error);
        rig->FinishLoad(0);
        controller = static_cast<AnimatorController*>(
            Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        std::vector<int32_t> clipIDs;
        BuildAnimatorControllerFromText(Source("FishController.controller"), *controller, clipIDs, error);
        for (const char* source : {"FishSwim.clip", "FishHit.clip", "FishDie.clip"})
        {
            AnimationClip* clip = static_cast<AnimationClip*>(
                Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            BuildAnimationClipFromText(Source(source), *clip, error);
            clip->FinishLoad(0);
            clips.push_back(clip);
            controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
        }
        controller->FinishLoad(0);
    }
    // Their evaluation data holds its parts by offsets, which the leak check cannot follow: they are deleted
    // when the run ends.
    ~FishAssets()
    {
        DeleteObjectImmediately(controller);
        for (AnimationClip* clip : clips)
            DeleteObjectImmediately(clip);
        DeleteObjectImmediately(rig);
    }
};
FishAssets* s_Assets = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    s_Assets = new FishAssets();
    std::atexit([] { delete s_Assets; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const std::vector<UInt8> body(data + 1, data + size);
    const char* names[] = {"Transform", nullptr};
    Orvel::GameObject* fish = Orvel::CreateGameObjectWithComponents("Fish", names);
    Orvel::GameObject* bodyObject = Orvel::CreateGameObjectWithComponents("Body", names);
    Orvel::GameObject* tail = Orvel::CreateGameObjectWithComponents("Tail", names);
    bodyObject->GetTransform()->SetParent(fish->GetTransform());
    tail->GetTransform()->SetParent(bodyObject->GetTransform());
    const FishAssets& assets = *s_Assets;
    std::string error;
    Animator* animator = static_cast<Animator*>(Orvel::AddComponent(*fish, Animator::kClassID, nullptr, &error));
    if (animator != nullptr)
    {
        ReadObjectFromMemory(*animator, body, flags);
        // The references read name objects of a file that is not loaded: the fixtures stand in for them.
        animator->SetAvatar(assets.rig);
        animator->SetRuntimeAnimatorController(assets.controller);
        animator->FinishLoad(0);
        Animator* list = animator;
        for (float delta : {1.0f / 60.0f, 0.25f})
            Animator::UpdateAvatars(&list, 1, true, true, delta, delta);
    }
    Orvel::DestroyGameObjectHierarchy(*fish);
    return 0;
}

// libFuzzer target over the legacy Animation component's stored form: the input (first byte: read flags) is
// read into an Animation on a fixture walker ("Walker" with a child "Body"). The clip references it reads name
// objects of no loaded file, so the fixture's walk and idle clips (a squash with an event, a pulse, a move of
// the child) stand in for the default clip and the list when it names any. Whatever wrap mode, culling type
// and flags it reads, the states are built, the default clip played, and five updates sample the hierarchy.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace
{
const char* const kClipTexts[] = {
    "name Walk\nwrap 2\nscale -\nkey 0 1 1 1\nkey 0.25 1 0.8 1\nkey 0.5 1 1 1\nevent 0.25 OnWalkerStep\n",
    "name Idle\nwrap 4\nscale -\nkey 0 1 1 1\nkey 0.5 1.1 1.1 1\nkey 1 1 1 1\n",
    "name Reach\nposition Body\nkey 0 0 0 0\nkey 1 0 1 0\nrotation Body\nkey 0 0 0 0 1\nkey 1 0 0.7071 0 0.7071\n",
};

// Made again for each input and deleted after it, so nothing the run leaves behind hides a leak.
struct WalkerClips
{
    std::vector<AnimationClip*> clips;
    WalkerClips()
    {
        for (const char* text : kClipTexts)
        {
            auto* clip = static_cast<AnimationClip*>(
                Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            std::string error;
            BuildAnimationClipFromText(text, *clip, error);
            clip->FinishLoad(0);
            clips.push_back(clip);
        }
    }
    ~WalkerClips()
    {
        for (AnimationClip* clip : clips)
            DeleteObjectImmediately(clip);
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const std::vector<UInt8> body(data + 1, data + size);
    const char* names[] = {"Transform", nullptr};
    Orvel::GameObject* walker = Orvel::CreateGameObjectWithComponents("Walker", names);
    Orvel::GameObject* child = Orvel::CreateGameObjectWithComponents("Body", names);
    child->GetTransform()->SetParent(walker->GetTransform());
    WalkerClips fixture;
    std::string error;
    auto* animation = static_cast<Animation*>(Orvel::AddComponent(*walker, Animation::kClassID, nullptr, &error));
    if (animation != nullptr)
    {
        ReadObjectFromMemory(*animation, body, flags);
        std::vector<PPtr<AnimationClip>> list;
        for (size_t i = 0; i < animation->GetClips().size() && i < 8; ++i)
            list.push_back(PPtr<AnimationClip>(fixture.clips[i % fixture.clips.size()]));
        animation->SetClips(list);
        if (!animation->GetClip().IsNull())
            animation->SetClip(PPtr<AnimationClip>(fixture.clips[0]));
        animation->FinishLoad(1);
        animation->PlayDefaultAnimation(Animation::kStopAll);
        if (animation->GetStateCount() > 1)
            animation->PlayQueued(animation->GetStateAtIndex(1), Animation::kStopSameLayer, 0.2f);
        double time = LegacyAnimationCurrentTime();
        for (int frame = 0; frame < 5; ++frame)
        {
            time += frame == 2 ? 0.75 : 0.1;
            animation->UpdateAnimation(time);
        }
    }
    Orvel::DestroyGameObjectHierarchy(*walker);
    return 0;
}

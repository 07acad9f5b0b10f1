// libFuzzer target over the legacy Animation component's stored form: the input (first byte: read flags) is
// read into an Animation on a fixture walker ("Walker" with a child "Body"). The clip references it reads name
// objects of no loaded file, so the fixture's walk and idle clips (a squash with an event, a pulse, a move of
// the child) stand in for the default clip and the list when it names any. Whatever wrap mode, culling type
// and flags it reads, the states are built, the default clip played, and five updates sample the hierarchy.
// With bit 1 of the first byte set the input is an override controller's stored form instead: its pairs name
// the fixture clips, its controller (when it names one) a controller of those clips without a constant or, with bit 2, a second override
// that leads back to it; its clip lists and binding cache are asked for, its clips reloaded, then the walker's
// component plays the clips the override substitutes for five updates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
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
template <class T>
T* NewObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemAnimation, kCreateObjectDefault));
}

// The override read from the body with its references on fixtures; the clips it substitutes, in order.
std::vector<PPtr<AnimationClip>> ReadOverride(const std::vector<UInt8>& body, UInt32 flags, bool loop,
                                              WalkerClips& fixture)
{
    auto* controller = NewObject<AnimatorController>();
    for (AnimationClip* clip : fixture.clips)
        controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
    controller->FinishLoad(0);
    auto* override = NewObject<AnimatorOverrideController>();
    auto* other = NewObject<AnimatorOverrideController>();
    ReadObjectFromMemory(*override, body, flags);
    size_t next = 0;
    for (AnimationClipOverride& pair : override->EditClips())
        for (PPtr<AnimationClip>* clip : {&pair.m_OriginalClip, &pair.m_OverrideClip})
            if (!clip->IsNull())
                *clip = PPtr<AnimationClip>(fixture.clips[next++ % fixture.clips.size()]);
    if (!override->GetController().IsNull())
        override->SetController(loop ? PPtr<RuntimeAnimatorController>(other)
                                     : PPtr<RuntimeAnimatorController>(controller));
    other->SetController(PPtr<RuntimeAnimatorController>(override));
    override->FinishLoad(0);
    other->FinishLoad(0);
    std::vector<PPtr<AnimationClip>> played;
    for (const PPtr<AnimationClip>& clip : override->GetAnimationClips())
        played.push_back(clip);
    for (const PPtr<AnimationClip>& clip : override->GetDependencyClips())
        played.push_back(clip);
    override->GetControllerConstant();
    override->GetBindingCache();
    override->StringFromID(0);
    fixture.clips[0]->FinishLoad(0);  // its users hear that it changed
    override->GetBindingCache();
    other->GetAnimationClips();
    DeleteObjectImmediately(other);
    DeleteObjectImmediately(override);
    DeleteObjectImmediately(controller);
    return played;
}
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
        std::vector<PPtr<AnimationClip>> list;
        if ((data[0] & 2) != 0)
        {
            list = ReadOverride(body, flags, (data[0] & 4) != 0, fixture);
            if (list.size() > 8)
                list.resize(8);
            animation->SetClip(list.empty() ? PPtr<AnimationClip>() : list[0]);
        }
        else
        {
            ReadObjectFromMemory(*animation, body, flags);
            for (size_t i = 0; i < animation->GetClips().size() && i < 8; ++i)
                list.push_back(PPtr<AnimationClip>(fixture.clips[i % fixture.clips.size()]));
            if (!animation->GetClip().IsNull())
                animation->SetClip(PPtr<AnimationClip>(fixture.clips[0]));
        }
        animation->SetClips(list);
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

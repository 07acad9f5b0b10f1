// Animator controllers: a fresh controller, the stored round trip and its binding cache, the name table's
// first text for a repeated hash, the clip list and its dependency links, clip changes reaching the users
// (and dropping the cache until it is asked for again), and a leaf range beyond the clip list.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/BindingFixtureClips.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"

namespace
{
AnimatorController* NewAnimatorController()
{
    return static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
}

AnimationClip* NewOneCurveClip()
{
    return animtest::NewFixtureClip("Clip", {{animtest::TransformCurve(4, 1), {}}});
}

// A controller from text whose clip list is then set to the clips given.
AnimatorController* ControllerOver(const char* text, const std::vector<AnimationClip*>& clips)
{
    AnimatorController* controller = NewAnimatorController();
    std::vector<int32_t> ids;
    std::string error;
    EXPECT_TRUE(BuildAnimatorControllerFromText(text, *controller, ids, error)) << error;
    for (AnimationClip* clip : clips)
        controller->EditAnimationClips().push_back(PPtr<AnimationClip>(clip));
    return controller;
}

const char kTwoStates[] = "name Two\nclip 1\nclip 2\nbool Go 0\nlayer Base\nstate A 0 loop\nstate B 1\n"
                          "transition A B if Go 0.1\n";

} // namespace

TEST(AnimatorController, AFreshControllerHasNothingAndAnEmptyRoundTripStillBuildsACache)
{
    AnimatorController* fresh = NewAnimatorController();
    EXPECT_EQ(fresh->GetControllerConstant(), nullptr);
    EXPECT_EQ(fresh->GetBindingCache(), nullptr);
    EXPECT_TRUE(fresh->GetAnimationClips().empty());
    EXPECT_EQ(fresh->StringFromID(12345), "");
    const std::vector<UInt8> stored = animtest::WriteObject(*fresh);
    AnimatorController* read = NewAnimatorController();
    animtest::ReadObject(*read, stored);
    EXPECT_EQ(read->GetControllerSize(), 0u);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_LayerArray.size, 0u);
    read->FinishLoad(0);
    ASSERT_NE(read->GetBindingCache(), nullptr);
    EXPECT_EQ(read->GetBindingCache()->animationSet->layerCount, 0u);
    DeleteObjectImmediately(fresh);
    DeleteObjectImmediately(read);
}

TEST(AnimatorController, ARepeatedNameHashKeepsItsFirstTextAndTheConstantRoundTrips)
{
    AnimatorController* controller = ControllerOver(kTwoStates, {});
    controller->EditNameTable().clear();
    std::vector<UInt8> stored = animtest::WriteObject(*controller);
    // The stream ends with the empty name table's count and the empty clip list's; two pairs of one hash go in.
    const uint32_t hash = AnimationNameHash("Go");
    animtest::Words tail;
    tail.Int(2).UInt(hash).Int(5).Raw("First", 5).Raw("\0\0\0", 3).UInt(hash).Int(5).Raw("Later", 5).Raw("\0\0\0", 3).Int(0);
    ASSERT_GE(stored.size(), 8u);
    stored.resize(stored.size() - 8);
    stored.insert(stored.end(), tail.data.begin(), tail.data.end());
    AnimatorController* read = NewAnimatorController();
    animtest::ReadObject(*read, stored);
    EXPECT_EQ(read->StringFromID(hash), "First");
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_StateMachineArray[0]->m_StateConstantArray.size, 2u);
    EXPECT_TRUE(Torsade::CheckControllerConstant(*read->GetControllerConstant()).empty());
    DeleteObjectImmediately(controller);
    DeleteObjectImmediately(read);
}

TEST(AnimatorController, AClipListedTwiceIsListedTwiceAndLinkedTwiceAndItsChangesReachEveryUser)
{
    AnimationClip* clip = NewOneCurveClip();
    AnimatorController* controller = ControllerOver(kTwoStates, {clip, clip});
    controller->FinishLoad(0);
    EXPECT_EQ(controller->GetAnimationClips().size(), 2u);
    EXPECT_EQ(controller->GetDependencyList().GetSize(), 2u);
    EXPECT_EQ(clip->GetUserList().GetSize(), 2u);
    const AnimatorBindingCache* first = controller->GetBindingCache();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animationSet->clipCount, 2u);

    // The change reaches every user (two clips stand in for Animators) once per link, and drops the cache;
    // the next request builds it again.
    AnimationClip* userA = NewOneCurveClip();
    AnimationClip* userB = NewOneCurveClip();
    UserListNode nodeA(userA), nodeB(userB);
    controller->GetUserList().AddUser(nodeA);
    controller->GetUserList().AddUser(nodeB);
    animtest::ControllerChangesHeard() = 0;
    clip->FinishLoad(0);  // a reloaded clip tells its users "OnDidModifyMotion"
    EXPECT_EQ(animtest::ControllerChangesHeard(), 4);
    EXPECT_FALSE(controller->HasBindingCache());
    const AnimatorBindingCache* rebuilt = controller->GetBindingCache();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->animationSet->clipCount, 2u);
    EXPECT_EQ(controller->GetBlobAllocator().GetBlockCount(), 1u);  // rebuilding does not grow the chain

    // A destroyed clip leaves the controller's cache and links.
    animtest::ControllerChangesHeard() = 0;
    DeleteObjectImmediately(clip);
    EXPECT_EQ(animtest::ControllerChangesHeard(), 4);
    EXPECT_FALSE(controller->HasBindingCache());
    EXPECT_EQ(controller->GetDependencyList().GetSize(), 0u);
    const AnimatorBindingCache* after = controller->GetBindingCache();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->animationSet->clips[0].muscleClip, nullptr);
    animtest::ControllerChangesHeard() = 0;
    DeleteObjectImmediately(controller);  // its users hear it go, from both classes' destruction
    EXPECT_EQ(animtest::ControllerChangesHeard(), 4);
    DeleteObjectImmediately(userA);
    DeleteObjectImmediately(userB);
}

TEST(AnimatorController, LeavesBeyondTheClipListAreRefusedAtFinishLoadWithOneError)
{
    AnimationClip* clip = NewOneCurveClip();
    AnimatorController* controller = ControllerOver(kTwoStates, {clip});  // state B's leaf is the second clip
    animtest::LogRecorder log;
    controller->FinishLoad(0);
    EXPECT_EQ(log.Count("is refused"), 1u);
    EXPECT_EQ(controller->GetControllerConstant(), nullptr);
    EXPECT_EQ(controller->GetBindingCache(), nullptr);
    DeleteObjectImmediately(controller);
    DeleteObjectImmediately(clip);
}

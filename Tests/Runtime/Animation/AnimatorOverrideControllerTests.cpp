// The override controller: clips of the referenced controller replaced by the first pair naming them, an
// override of an override, a missing or circular reference, and a binding cache built again after a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"

namespace
{
class OverrideControllerTest : public testing::Test
{
public:
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DeleteObjectImmediately(*it);
    }
    template <class T>
    T* New()
    {
        auto* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    AnimationClip* Clip(const char* name)
    {
        AnimationClip* clip = New<AnimationClip>();
        clip->SetName(name);
        return clip;
    }
    AnimatorOverrideController* Override(RuntimeAnimatorController* controller,
                                         std::vector<std::pair<AnimationClip*, AnimationClip*>> pairs)
    {
        AnimatorOverrideController* result = New<AnimatorOverrideController>();
        result->SetController(PPtr<RuntimeAnimatorController>(controller));
        for (const auto& [original, replacement] : pairs)
            result->EditClips().push_back({PPtr<AnimationClip>(original), PPtr<AnimationClip>(replacement)});
        result->FinishLoad(0);
        return result;
    }
    static std::vector<Object*> Resolved(const RuntimeAnimatorController::AnimationClips& clips)
    {
        std::vector<Object*> out;
        for (const PPtr<AnimationClip>& clip : clips)
            out.push_back(clip.Get());
        return out;
    }

    std::vector<Object*> m_Objects;
};

TEST_F(OverrideControllerTest, TheFirstPairNamingAClipReplacesItInBothLists)
{
    AnimationClip *a = Clip("A"), *b = Clip("B"), *x = Clip("X"), *y = Clip("Y");
    AnimatorController* base = New<AnimatorController>();
    base->EditAnimationClips() = {PPtr<AnimationClip>(a), PPtr<AnimationClip>(b), PPtr<AnimationClip>(a)};
    AnimatorOverrideController* over = Override(base, {{a, x}, {a, y}, {b, nullptr}});
    EXPECT_EQ(Resolved(over->GetAnimationClips()), (std::vector<Object*>{x, b, x}));
    // A pair with no override keeps the clip for playing, but depends on nothing in its place.
    EXPECT_EQ(Resolved(over->GetDependencyClips()), (std::vector<Object*>{x, nullptr, x}));

    // An override of an override substitutes in the substituted list.
    AnimatorOverrideController* again = Override(over, {{x, y}});
    EXPECT_EQ(Resolved(again->GetAnimationClips()), (std::vector<Object*>{y, b, y}));
}

TEST_F(OverrideControllerTest, AMissingControllerDropsThePairsAtTheFirstCacheRequest)
{
    AnimationClip *a = Clip("A"), *x = Clip("X");
    AnimatorOverrideController* over = Override(nullptr, {{a, x}});
    EXPECT_EQ(over->GetControllerConstant(), nullptr);
    EXPECT_EQ(over->StringFromID(7), "");
    EXPECT_TRUE(over->GetAnimationClips().empty());
    EXPECT_EQ(over->EditClips().size(), 1u);
    EXPECT_EQ(over->GetBindingCache(), nullptr);
    EXPECT_TRUE(over->EditClips().empty());
}

TEST_F(OverrideControllerTest, AChainThatComesBackIsPlayedAsMissingWithOneError)
{
    AnimatorOverrideController* first = New<AnimatorOverrideController>();
    AnimatorOverrideController* second = Override(first, {});
    first->SetController(PPtr<RuntimeAnimatorController>(second));
    animtest::LogRecorder log;
    EXPECT_EQ(first->GetControllerConstant(), nullptr);
    EXPECT_TRUE(first->GetAnimationClips().empty());
    EXPECT_EQ(first->StringFromID(1), "");
    size_t errors = 0;
    for (const animtest::LogEntry& entry : log.Entries())
        errors += entry.message.find("comes back to one already in it") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1u);
}

TEST_F(OverrideControllerTest, ItForwardsTheConstantAndBuildsItsCacheAgainAfterAClipChanges)
{
    std::vector<Object*> made;
    std::string error;
    AnimatorController* base = animtest::ControllerOfClip(
        "name Swim\ntype 2\nrange 0 1\nloop 1\nconstant - MotionT.x 0\n",
        "name Swimming\nclip 1\nlayer Base\nstate Swim 0 loop\n", made, error);
    m_Objects.insert(m_Objects.begin(), made.begin(), made.end());
    ASSERT_NE(base, nullptr) << error;
    AnimationClip* swim = base->GetAnimationClips()[0].Get();
    AnimationClip* other = Clip("Other");
    AnimatorOverrideController* over = Override(base, {{swim, other}});
    EXPECT_EQ(over->GetControllerConstant(), base->GetControllerConstant());
    ASSERT_NE(over->GetBindingCache(), nullptr);
    EXPECT_TRUE(over->HasBindingCache());
    other->FinishLoad(0);  // a reloaded clip tells the controllers that depend on it
    EXPECT_FALSE(over->HasBindingCache());
    EXPECT_NE(over->GetBindingCache(), nullptr);
}
} // namespace

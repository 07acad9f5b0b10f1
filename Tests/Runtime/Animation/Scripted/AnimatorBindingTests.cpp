// The Animator's bodies as scripts reach them: name hashes (zlib's crc32 the oracle, up to the first NUL),
// bools and triggers by name with refused parameters silent, the current state's record, jumps by hash with the
// negative-infinity time, a step by hand, the controller, and a destroyed Animator raising before any hashing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animator.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace animatorbindingtest
{
using bindingtest::RaisedText;
using System::String;

// The body registered for the script call site's full signature.
template <typename F>
F Body(const char* request)
{
    const void* function = managed::ResolveInternalCall(request);
    EXPECT_NE(function, nullptr) << request;
    return reinterpret_cast<F>(const_cast<void*>(function));
}

const auto StringToHash = [](String* name) {
    return Body<int32_t (*)(ScriptingStringPtr)>("OrvelEngine.Animator::StringToHash(System.String)")(name);
};

int32_t Crc(const std::string& bytes)
{
    return static_cast<int32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

class AnimatorBindings : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        std::string error;
        Avatar* rig = animtest::AvatarFromTextFile(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/FishRig.avatar", m_Objects, error);
        ASSERT_NE(rig, nullptr) << error;
        // Swim loops for a second; Hit follows while the bool holds; Speed is a float, not a bool.
        AnimatorController* controller = animtest::ControllerOfClip(
            "name Sway\ntype 2\nrange 0 1\nloop 1\nconstant Body m_LocalScale.x 1\n",
            "name Probe\nclip 1\nbool Swim 1\nbool Hit 0\nfloat Speed 0\nlayer Base\nstate Swim 0 loop\nstate Hit 0\n"
            "transition Swim Hit if Hit 0.1\n",
            m_Objects, error);
        ASSERT_NE(controller, nullptr) << error;
        m_Controller = controller;
        Orvel::GameObject* fish = NewGameObject("Fish", true);
        Orvel::GameObject* body = NewGameObject("Body", true);
        body->GetTransform()->SetParent(fish->GetTransform());
        m_Animator = static_cast<Animator*>(Orvel::AddComponent(*fish, Animator::kClassID, nullptr, &error));
        ASSERT_NE(m_Animator, nullptr) << error;
        m_Animator->SetAvatar(rig);
        m_Animator->SetRuntimeAnimatorController(controller);
        m_Animator->FinishLoad(0);
        ASSERT_TRUE(m_Animator->IsReady());
        m_Self = ScriptingWrapperFor(m_Animator);
        ASSERT_NE(m_Self, nullptr);
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }
    bool GetBool(const char* name)
    {
        return Body<bool (*)(ScriptingObjectPtr, ScriptingStringPtr)>("OrvelEngine.Animator::GetBoolString(System.String)")(
            m_Self, String::New(name).Borrow());
    }
    void SetBool(const char* name, bool value)
    {
        Body<void (*)(ScriptingObjectPtr, ScriptingStringPtr, bool)>(
            "OrvelEngine.Animator::SetBoolString(System.String,System.Boolean)")(m_Self, String::New(name).Borrow(), value);
    }
    void SetTrigger(const char* name)
    {
        Body<void (*)(ScriptingObjectPtr, ScriptingStringPtr)>("OrvelEngine.Animator::SetTriggerString(System.String)")(
            m_Self, String::New(name).Borrow());
    }
    void ResetTrigger(const char* name)
    {
        Body<void (*)(ScriptingObjectPtr, ScriptingStringPtr)>("OrvelEngine.Animator::ResetTriggerString(System.String)")(
            m_Self, String::New(name).Borrow());
    }
    Animator::StateInfo State(int32_t layer = 0)
    {
        return Body<Animator::StateInfo (*)(ScriptingObjectPtr, int32_t)>(
            "OrvelEngine.Animator::GetCurrentAnimatorStateInfo(System.Int32)")(m_Self, layer);
    }
    void Play(int32_t hash, int32_t layer, float time)
    {
        Body<void (*)(ScriptingObjectPtr, int32_t, int32_t, float)>(
            "OrvelEngine.Animator::Play(System.Int32,System.Int32,System.Single)")(m_Self, hash, layer, time);
    }
    void Step(float seconds)
    {
        Body<void (*)(ScriptingObjectPtr, float)>("OrvelEngine.Animator::Update(System.Single)")(m_Self, seconds);
    }

    std::vector<Object*> m_Objects;
    AnimatorController* m_Controller = nullptr;
    Animator* m_Animator = nullptr;
    ScriptingObjectPtr m_Self = nullptr;
};

TEST_F(AnimatorBindings, NamesHashAsCrc32OfTheirBytesUpToTheFirstNul)
{
    EXPECT_EQ(StringToHash(nullptr), 0);
    EXPECT_EQ(StringToHash(String::New("").Borrow()), 0);
    EXPECT_EQ(StringToHash(String::New("abc").Borrow()), 891568578);
    for (const char* name : {"Swim", "Base.Swim", "\xC3\xA9lan", "\xF0\x9F\x90\x9F"})
        EXPECT_EQ(StringToHash(String::New(name).Borrow()), Crc(name)) << name;
    EXPECT_EQ(StringToHash(String::New("a\0b", 3).Borrow()), StringToHash(String::New("a").Borrow()));
    // The script side's hash is the same body.
    EXPECT_EQ(OrvelEngine::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(OrvelEngine::Animator::StringToHash(String::New("abc").Borrow()), 891568578);
}

TEST_F(AnimatorBindings, BoolsAndTriggersGoByNameAndRefusedParametersStaySilent)
{
    EXPECT_TRUE(GetBool("Swim"));
    EXPECT_FALSE(GetBool("Missing"));
    EXPECT_FALSE(GetBool("Speed"));  // a float: not a bool
    SetBool("Missing", true);
    SetBool("Speed", true);
    SetTrigger("Hit");  // a bool takes a trigger's set and reset
    EXPECT_TRUE(GetBool("Hit"));
    ResetTrigger("Hit");
    EXPECT_FALSE(GetBool("Hit"));
    SetBool("Swim", false);
    EXPECT_FALSE(GetBool("Swim"));
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST_F(AnimatorBindings, TheStateRecordCarriesNameAndPathHashesAndLoop)
{
    Step(0.0f);
    const Animator::StateInfo info = State();
    EXPECT_EQ(info.nameHash, Crc("Swim"));
    EXPECT_EQ(info.pathHash, Crc("Base.Swim"));
    EXPECT_EQ(info.loop, 1);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // A layer the controller does not have: reported, and the record is all zero.
    const Animator::StateInfo refused = State(3);
    EXPECT_EQ(refused.nameHash, 0);
    EXPECT_EQ(refused.pathHash, 0);
    EXPECT_EQ(log.Count("Invalid Layer Index"), 1u);

    // The script record reads the path hash as nameHash and knows both names.
    OrvelEngine::AnimatorStateInfo script;
    static_assert(sizeof(script) == sizeof(info));
    std::memcpy(static_cast<void*>(&script), &info, sizeof(info));
    EXPECT_EQ(script.get_nameHash(), Crc("Base.Swim"));
    EXPECT_NE(script.get_nameHash(), OrvelEngine::Animator::StringToHash(String::New("Swim").Borrow()));
    EXPECT_TRUE(script.IsName(String::New("Swim").Borrow()));
    EXPECT_TRUE(script.IsName(String::New("Base.Swim").Borrow()));
    EXPECT_FALSE(script.IsName(String::New("Hit").Borrow()));
    EXPECT_TRUE(script.get_loop());
    script.m_Loop = 7;
    EXPECT_TRUE(script.get_loop());
    script.m_Loop = 0;
    EXPECT_FALSE(script.get_loop());
}

TEST_F(AnimatorBindings, PlayJumpsByHashAndNegativeInfinityKeepsTheCurrentStatesTime)
{
    Step(0.0f);
    Step(0.25f);
    const float before = State().normalizedTime;
    EXPECT_NEAR(before, 0.25f, 1e-4f);
    Play(Crc("Swim"), -1, -std::numeric_limits<float>::infinity());
    Step(0.0f);
    EXPECT_NEAR(State().normalizedTime, before, 1e-4f);
    Play(Crc("Swim"), -1, 0.5f);
    Step(0.0f);
    EXPECT_NEAR(State().normalizedTime, 0.5f, 1e-4f);
    Play(Crc("Hit"), 0, 0.0f);
    Step(0.0f);
    EXPECT_EQ(State().nameHash, Crc("Hit"));
    // One step by hand is one evaluation with that time.
    Step(0.1f);
    EXPECT_NEAR(State().normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorBindings, TheControllerComesBackAsItsWrapperAndClipZeroAsNull)
{
    ScriptingObjectPtr controller = Body<ScriptingObjectPtr (*)(ScriptingObjectPtr)>(
        "OrvelEngine.Animator::get_runtimeAnimatorController()")(m_Self);
    EXPECT_EQ(controller, ScriptingWrapperFor(m_Controller));
    EXPECT_NE(controller, nullptr);
    auto clipOf = Body<ScriptingObjectPtr (*)(int32_t)>("OrvelEngine.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)");
    EXPECT_EQ(clipOf(0), nullptr);
    // The script value answers null for no clip without asking the engine.
    OrvelEngine::AnimationInfo none;
    none.m_ClipInstanceID = 0;
    EXPECT_EQ(none.get_clip(), nullptr);
}

TEST_F(AnimatorBindings, ADestroyedAnimatorRaisesAnEmptyNullReferenceBeforeHashing)
{
    managed::Ref<System::Object> self(m_Self);
    DestroyObjectFully(m_Animator, true);
    m_Animator = nullptr;
    EXPECT_EQ(RaisedText([&] { SetBool("Swim", true); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { GetBool("Swim"); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { State(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { Step(0.1f); }), "System.NullReferenceException: ");
}
} // namespace animatorbindingtest

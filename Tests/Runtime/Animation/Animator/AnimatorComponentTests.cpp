// The Animator on a fish built like the boot bundle's prefab ("Fish" with its "Body"), playing the boot
// bundle's fish controller on its rig: manager membership, the data set's life, culling, the passes writing
// the body's transform, and what the bindings do with odd hierarchies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Tests/Runtime/Animation/AnimatorSceneFixture.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SampleBundle/SampleFlatFish.h"

using Orvel::Transform;

namespace
{
class AnimatorOnTheFish : public animtest::WrittenBundleTest<animtest::kBootBundle>
{
protected:
    void SetUp() override
    {
        WrittenBundleTest::SetUp();
        m_Controller = Load<AnimatorController>(2150);
        m_Rig = Load<Avatar>(1810);
        ASSERT_NE(m_Controller, nullptr);
        ASSERT_NE(m_Rig, nullptr);
        for (const PPtr<AnimationClip>& clip : m_Controller->GetAnimationClips())
            if (AnimationClip* loaded = clip.Get())
                m_Objects.push_back(loaded);
    }
    void TearDown() override
    {
        m_Scene.reset();
        WrittenBundleTest::TearDown();
    }
    // "Fish" with its "Body" (and the extra children asked for) and an Animator on the fish.
    Animator& MakeFish(bool withController = true, int32_t cullingMode = 0, int32_t updateMode = 0)
    {
        m_Scene = std::make_unique<animtest::SceneFixture>();
        m_Fish = &m_Scene->Add("Fish");
        m_Body = &m_Scene->Add("Body", m_Fish);
        std::string error;
        Animator* animator = static_cast<Animator*>(
            Orvel::AddComponent(*m_Fish->GetGameObjectPtr(), Animator::kClassID, nullptr, &error));
        EXPECT_NE(animator, nullptr) << error;
        animator->SetCullingMode(cullingMode);
        animator->SetUpdateMode(updateMode);
        animator->SetAvatar(m_Rig);
        if (withController)
            animator->SetRuntimeAnimatorController(m_Controller);
        animator->FinishLoad(0);
        return *animator;
    }
    // An Animator on a new root over one child, running a controller of the boot bundle (and a rig, when given an
    // ID): ready, or null. The child comes back in `child`.
    Animator* AnimateOneChild(int32_t controllerID, int32_t rigID, const char* root, const char* childName,
                              Transform*& child)
    {
        AnimatorController* controller = Load<AnimatorController>(controllerID);
        Avatar* rig = rigID != 0 ? Load<Avatar>(rigID) : nullptr;
        if (controller == nullptr || (rigID != 0 && rig == nullptr))
            return nullptr;
        for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
            if (AnimationClip* loaded = clip.Get())
                m_Objects.push_back(loaded);
        m_Scene = std::make_unique<animtest::SceneFixture>();
        Transform* holder = &m_Scene->Add(root);
        child = &m_Scene->Add(childName, holder);
        std::string error;
        auto* animator =
            static_cast<Animator*>(Orvel::AddComponent(*holder->GetGameObjectPtr(), Animator::kClassID, nullptr, &error));
        EXPECT_NE(animator, nullptr) << error;
        if (animator == nullptr)
            return nullptr;
        if (rig != nullptr)
            animator->SetAvatar(rig);
        animator->SetRuntimeAnimatorController(controller);
        animator->FinishLoad(0);
        return animator->IsReady() ? animator : nullptr;
    }
    // Sets one of the fish controller's bools on; false when it has none of that name.
    bool SetBool(Animator& animator, const char* name)
    {
        const int32_t found = Torsade::FindValueIndex(m_Controller->GetControllerConstant()->m_Values.Get(),
                                                      CRC32::Hash(name));
        if (found < 0)
            return false;
        Torsade::ControllerMemory& memory = *animator.GetEvaluationSet().memory->m_ControllerMemory;
        memory.m_Values
            ->m_BoolValues[m_Controller->GetControllerConstant()->m_Values->m_ValueArray[uint32_t(found)].m_Index] = true;
        return true;
    }
    static float Evaluate(Animator& animator, float seconds)
    {
        Animator* list = &animator;
        Animator::UpdateAvatars(&list, 1, true, true, seconds, 0.0f);
        return seconds;
    }

    AnimatorController* m_Controller = nullptr;
    Avatar* m_Rig = nullptr;
    std::unique_ptr<animtest::SceneFixture> m_Scene;
    Transform* m_Fish = nullptr;
    Transform* m_Body = nullptr;
};

bool Listed(const Animator& animator)
{
    return animator.m_NormalListIndex != -1 || animator.m_PhysicsListIndex != -1;
}
} // namespace

TEST_F(AnimatorOnTheFish, WithoutAControllerItIsNeverListedButItsAvatarPartIsBuilt)
{
    Animator& animator = MakeFish(false);
    EXPECT_FALSE(Listed(animator));
    EXPECT_NE(animator.GetEvaluationSet().memory, nullptr) << "the avatar part";
    EXPECT_EQ(animator.GetEvaluationSet().controller, nullptr);
    EXPECT_FALSE(animator.IsReady());
}

TEST_F(AnimatorOnTheFish, TheListFollowsTheUpdateModeAndUnscaledTimeStaysOnTheNormalList)
{
    const struct
    {
        int32_t mode;
        bool physics;
    } cases[] = {{0, false}, {1, true}, {2, false}, {7, false}};
    for (const auto& c : cases)
    {
        Animator& animator = MakeFish(true, 0, c.mode);
        EXPECT_EQ(animator.m_PhysicsListIndex != -1, c.physics) << c.mode;
        EXPECT_EQ(animator.m_NormalListIndex != -1, !c.physics) << c.mode;
    }
}

// The manager's passes on the game's clock: the seconds a fish's state advances through one frame's normal
// passes and one fixed step's physics passes, by update mode, time scale and the real time gone by.
double s_FakeNow = 0.0;
double FakeNow() { return s_FakeNow; }

TEST_F(AnimatorOnTheFish, ThePassesAdvanceByScaledTimeUnscaledTimeOrTheFixedStep)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        float scale;
        double real;           // seconds of real time this frame
        float normal, physics;  // seconds advanced by the normal passes, by the fixed step's
    };
    const Case cases[] = {
        {"normal, scale 1", Animator::kNormalUpdate, 1.0f, 0.1, 0.1f, 0.0f},
        {"normal, scale 0.5", Animator::kNormalUpdate, 0.5f, 0.1, 0.05f, 0.0f},
        {"normal, no time gone by", Animator::kNormalUpdate, 1.0f, 0.0, 0.0f, 0.0f},
        {"normal, paused", Animator::kNormalUpdate, 0.0f, 0.1, 0.0f, 0.0f},
        {"unscaled, paused: by real time", Animator::kUnscaledTime, 0.0f, 0.1, 0.1f, 0.0f},
        {"unscaled, scale 2: by real time", Animator::kUnscaledTime, 2.0f, 0.1, 0.1f, 0.0f},
        {"physics: only the fixed step", Animator::kAnimatePhysics, 1.0f, 0.1, 0.0f, 0.02f},
    };
    auto* time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(time, nullptr);
    time->SetClock(&FakeNow);
    time->ResetClocks();
    time->SetFixedDeltaTime(0.02f);
    time->SetMaximumDeltaTime(1.0f);
    SetGlobalManager(kTimeManager, time);
    AnimatorManager& manager = *GetAnimatorManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Animator& animator = MakeFish(true, 0, c.mode);
        ASSERT_TRUE(animator.IsReady());
        // Two frames after a reset do not follow the clock; then a first evaluation starts the state.
        time->SetTimeScale(1.0f);
        for (int frame = 0; frame < 3; ++frame)
        {
            s_FakeNow += 0.02;
            time->Update();
        }
        Animator* list = &animator;
        Animator::UpdateAvatars(&list, 1, true, true, 0.0f, 0.0f);
        Animator::StateInfo before, afterNormal, afterFixed;
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, before));
        time->SetTimeScale(c.scale);
        s_FakeNow += c.real;
        time->Update();
        manager.NormalPrepare();
        manager.NormalFinish();
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, afterNormal));
        manager.FixedPrepare();
        manager.FixedFinish();
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, afterFixed));
        EXPECT_NEAR((afterNormal.normalizedTime - before.normalizedTime) * before.length, c.normal, 1e-4f);
        EXPECT_NEAR((afterFixed.normalizedTime - afterNormal.normalizedTime) * before.length, c.physics, 1e-4f);
    }
    m_Scene.reset();
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(time);
}

TEST_F(AnimatorOnTheFish, ThePassesSwimTheBodyAndTheHitSqueezesIt)
{
    Animator& animator = MakeFish();
    ASSERT_TRUE(animator.IsReady());
    EXPECT_TRUE(animator.IsVisible()) << "culling mode 0 is always visible";
    float largestYaw = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        Evaluate(animator, 1.0f / 60.0f);
        largestYaw = std::max(largestYaw, std::fabs(m_Body->GetLocalRotation().y));
    }
    // 8 degrees either way over the body's quarter turn onto the water: up to 0.707 sin 4 degrees in y.
    EXPECT_GT(largestYaw, 0.045f) << "the swim sways the body";
    EXPECT_NEAR(m_Body->GetLocalScale().y, 1.0f, 1e-4f);
    // The controller's "Hit" holds: the flinch narrows the body.
    ASSERT_TRUE(SetBool(animator, "Hit"));
    float smallest = 1.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        Evaluate(animator, 1.0f / 60.0f);
        smallest = std::min(smallest, m_Body->GetLocalScale().x);
    }
    EXPECT_LT(smallest, 0.9f);
}

// The body lies flat on the water while it swims (its face, local +z, turned to straight down or up, give or take
// the sway), and the death rolls it about its length: a third of a second in (past the cross-fade) its face leans
// by the angle the clip's rotation gives from the flat pose.
TEST_F(AnimatorOnTheFish, TheSwimKeepsTheBodyFlatAndTheDeathRollsItAboutItsLength)
{
    Animator& animator = MakeFish();
    ASSERT_TRUE(animator.IsReady());
    const auto lean = [this] {
        const Vector3f face = RotateVectorByQuat(m_Body->GetLocalRotation(), Vector3f(0.0f, 0.0f, 1.0f));
        return std::acos(std::min(1.0f, std::fabs(face.y))) * 180.0f / 3.14159265f;
    };
    for (int frame = 0; frame < 30; ++frame)
    {
        Evaluate(animator, 1.0f / 60.0f);
        EXPECT_LT(lean(), 1.0f) << "swim frame " << frame;
    }
    ASSERT_TRUE(SetBool(animator, "Die"));
    Evaluate(animator, 0.0f);
    for (int frame = 0; frame < 15; ++frame)
        Evaluate(animator, 0.02f);
    // The clip at 0.3 s: x = w = 0.6256 over the flat pose's 0.7071, a turn of 2 acos(0.6256 sqrt 2) = 55.6 degrees.
    EXPECT_NEAR(lean(), 55.6f, 3.0f);
}

// The kinds the table holds flat (their object at Euler (90, y, 90)) play the flat form of the fish controller: with
// the same bools set at the same times, their body turns and lies in the world as a swimming fish's does under an
// object with no turn, through the sway, the flinch and the roll.
TEST_F(AnimatorOnTheFish, AFlatKindsBodySwaysFlinchesAndRollsAsASwimmingFishsDoes)
{
    struct Pose
    {
        Vector3f across, along, at;
    };
    const auto play = [this](int32_t controllerID, const Quaternionf& turn, std::vector<Pose>& poses) {
        Transform* body = nullptr;
        Animator* animator = AnimateOneChild(controllerID, 1810, "Fish", "Body", body);
        ASSERT_NE(animator, nullptr) << controllerID;
        Transform* fish = animator->GetGameObjectPtr()->GetTransform();
        fish->SetRotation(turn);
        const auto set = [&](const char* name) {
            AnimatorController& controller = *Load<AnimatorController>(controllerID);
            const int32_t found =
                Torsade::FindValueIndex(controller.GetControllerConstant()->m_Values.Get(), CRC32::Hash(name));
            ASSERT_GE(found, 0) << name;
            animator->GetEvaluationSet().memory->m_ControllerMemory->m_Values->m_BoolValues
                [controller.GetControllerConstant()->m_Values->m_ValueArray[uint32_t(found)].m_Index] = true;
        };
        const auto record = [&] {
            const Quaternionf rotation = body->GetRotation();
            poses.push_back({RotateVectorByQuat(rotation, Vector3f(1.0f, 0.0f, 0.0f)),
                             RotateVectorByQuat(rotation, Vector3f(0.0f, 1.0f, 0.0f)),
                             body->GetPosition() - fish->GetPosition()});
        };
        for (int frame = 0; frame < 20; ++frame, record())
            Evaluate(*animator, 1.0f / 30.0f);
        set("Hit");
        for (int frame = 0; frame < 10; ++frame, record())
            Evaluate(*animator, 0.02f);
        set("Die");
        for (int frame = 0; frame < 40; ++frame, record())
            Evaluate(*animator, 0.02f);
    };
    std::vector<Pose> swimming, flat;
    const std::array<float, 3>& euler = sampletable::kFlatFishEuler;
    constexpr float kRadians = 3.14159265f / 180.0f;
    const Quaternionf flatTurn = EulerToQuaternion(Vector3f(euler[0], euler[1], euler[2]) * kRadians);
    play(2150, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), swimming);
    play(sampletable::kFlatFishControllerLocalID, flatTurn, flat);
    ASSERT_EQ(swimming.size(), flat.size());
    for (size_t i = 0; i < swimming.size(); ++i)
    {
        SCOPED_TRACE(i);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(flat[i].across[axis], swimming[i].across[axis], 1e-3f) << "the width's way";
            EXPECT_NEAR(flat[i].along[axis], swimming[i].along[axis], 1e-3f) << "the length's way";
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(flat[i].at[axis], swimming[i].at[axis], 1e-3f) << "the body's place";
    }
    EXPECT_LT(swimming.back().at.y, -0.4f) << "the death has sunk the body";
    EXPECT_LT(swimming.back().across.x, -0.9f) << "and rolled it onto its back";
}

// The gun upgrade's effect (no avatar): "Upgrade" swells its glow to 1.3 times its size half way through.
TEST_F(AnimatorOnTheFish, TheUpgradeEffectSwellsItsGlowHalfWayThroughItsPulse)
{
    Transform* glow = nullptr;
    Animator* animator = AnimateOneChild(5401, 0, "Effect", "Glow", glow);
    ASSERT_NE(animator, nullptr);
    Transform* effect = animator->GetGameObjectPtr()->GetTransform();
    Evaluate(*animator, 1.0f / 60.0f);
    animator->GotoState(0, CRC32::Hash("Upgrade"), 0.0f, 0.0f, 0.0f);
    Evaluate(*animator, 0.0f);
    Evaluate(*animator, 0.25f);
    EXPECT_NEAR(glow->GetLocalScale().x, 1.3f, 0.02f);
    EXPECT_NEAR(glow->GetLocalScale().y, 1.3f, 0.02f);
    EXPECT_NEAR(glow->GetLocalScale().z, 1.0f, 1e-4f);
    EXPECT_NEAR(effect->GetLocalScale().x, 1.0f, 1e-4f) << "the animator's own object stays";
}

// The boot bundle's gun controller on a gun with its "Barrel" node: "Fire" kicks the barrel back 6 units along
// the muzzles' axis in 0.05 s, and it is home again when the 0.2 s clip has played.
TEST_F(AnimatorOnTheFish, TheGunsFireKicksItsBarrelBackAndBringsItHome)
{
    Transform* barrel = nullptr;
    Animator* animator = AnimateOneChild(2151, 1811, "Gun", "Barrel", barrel);
    ASSERT_NE(animator, nullptr);
    Evaluate(*animator, 1.0f / 60.0f);
    EXPECT_NEAR(barrel->GetLocalPosition().y, 0.0f, 1e-4f) << "at rest while idle";
    animator->GotoState(0, CRC32::Hash("Fire"), 0.0f, 0.0f, 0.0f);
    Evaluate(*animator, 0.0f);
    Evaluate(*animator, 0.05f);
    EXPECT_NEAR(barrel->GetLocalPosition().y, -6.0f, 0.5f) << "kicked back";
    EXPECT_NEAR(barrel->GetLocalPosition().x, 0.0f, 1e-4f);
    for (int frame = 0; frame < 20; ++frame)
        Evaluate(*animator, 1.0f / 60.0f);
    EXPECT_NEAR(barrel->GetLocalPosition().y, 0.0f, 0.05f) << "home after the clip";
}

TEST_F(AnimatorOnTheFish, AControllerChangeEmptiesTheDataSetAndTheNextFrameStartsAfresh)
{
    Animator& animator = MakeFish();
    for (int frame = 0; frame < 10; ++frame)
        Evaluate(animator, 1.0f / 60.0f);
    m_Controller->GetUserList().SendMessageToUsers(kOnDidModifyAnimatorController);
    EXPECT_EQ(animator.GetEvaluationSet().memory, nullptr);
    EXPECT_EQ(animator.GetEvaluationSet().genericBindings, nullptr);
    Evaluate(animator, 0.0f);
    ASSERT_TRUE(animator.HasControllerMemory());
    const Torsade::ControllerEvalScratch& scratch = *animator.GetEvaluationSet().scratch->controllerScratch;
    ASSERT_GE(scratch.clipRecordCount, 1u);
    EXPECT_NEAR(scratch.clipRecords[0].time, 0.0f, 1e-5f) << "the state machine restarted from its default";
}

TEST_F(AnimatorOnTheFish, CullingByRenderersWithoutAnyLeavesTheFishUnposedWhileItsStatesAdvance)
{
    Animator& animator = MakeFish(true, Animator::kCullByRenderers);
    EXPECT_FALSE(animator.IsVisible());
    const Quaternionf rest = m_Body->GetLocalRotation();
    for (int frame = 0; frame < 15; ++frame)
        Evaluate(animator, 1.0f / 60.0f);
    EXPECT_EQ(m_Body->GetLocalRotation().y, rest.y) << "not posed";
    const Torsade::ControllerEvalScratch& scratch = *animator.GetEvaluationSet().scratch->controllerScratch;
    ASSERT_GE(scratch.clipRecordCount, 1u);
    EXPECT_GT(scratch.clipRecords[0].time, 0.2f) << "still advanced";
}

TEST_F(AnimatorOnTheFish, TwoSameNamedChildrenBindTheFirstInPreOrder)
{
    Animator& animator = MakeFish(false);
    Transform& second = m_Scene->Add("Body", m_Fish);
    animator.SetRuntimeAnimatorController(m_Controller);
    for (int frame = 0; frame < 20; ++frame)
        Evaluate(animator, 1.0f / 60.0f);
    EXPECT_GT(std::fabs(m_Body->GetLocalRotation().y), 0.01f);
    EXPECT_EQ(second.GetLocalRotation().y, 0.0f);
}

TEST_F(AnimatorOnTheFish, ADestroyedBoundChildIsSkippedByLaterWrites)
{
    Animator& animator = MakeFish();
    Evaluate(animator, 1.0f / 60.0f);
    const AnimatorGenericBindings& generic = *animator.GetEvaluationSet().genericBindings;
    ASSERT_GT(generic.transformTargetCount, 0u);
    Orvel::DestroyGameObjectHierarchy(*m_Body->GetGameObjectPtr());
    m_Body = nullptr;
    for (uint32_t i = 0; i < generic.transformTargetCount; ++i)
        EXPECT_EQ(generic.transformTargets[i].target, nullptr);
    Evaluate(animator, 1.0f / 60.0f);
}

TEST_F(AnimatorOnTheFish, AGenericAvatarBindsNoSkeletonNodesAndWritesThroughTheGenericBindings)
{
    Animator& animator = MakeFish();
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    ASSERT_NE(set.transformBindings, nullptr);
    for (uint32_t i = 0; i < set.transformBindings->nodeCount; ++i)
        EXPECT_EQ(set.transformBindings->nodes[i], nullptr);
    EXPECT_EQ(set.transformBindings->changeMask, 0);
    ASSERT_NE(set.genericBindings, nullptr);
    EXPECT_EQ(set.genericBindings->changeMask, 11) << "the swim animates the body's scale";
    EXPECT_FALSE(AnimatorBindings::HasRootBindings(*set.genericBindings));
}

TEST_F(AnimatorOnTheFish, ADisabledAnimatorDestroyedWithoutDeactivationReleasesItsDataSet)
{
    // The leak checker fails the run if the destructor leaves the data set behind.
    Animator& animator = MakeFish();
    ASSERT_TRUE(animator.IsReady());
    animator.SetEnabledFlag(false);
    Orvel::DestroyObjectFully(&animator, true);
}

TEST(AnimatorScriptControl, NamesHashWithTheStandardCRC32AndNothingHashesToZero)
{
    EXPECT_EQ(Animator::StringToHash(nullptr), 0u);
    EXPECT_EQ(Animator::StringToHash(""), 0u);
    EXPECT_EQ(Animator::StringToHash("abc"), 891568578u);
}

TEST_F(AnimatorOnTheFish, BoolAndTriggerCallsAnswerTheirCodes)
{
    Animator& animator = MakeFish();
    ASSERT_TRUE(animator.IsReady());
    bool value = true;
    EXPECT_EQ(animator.SetTriggerString(Animator::StringToHash("Hit")), Animator::kParameterDone)
        << "a trigger call sets a bool";
    EXPECT_EQ(animator.GetBoolString(Animator::StringToHash("Hit"), value), Animator::kParameterDone);
    EXPECT_TRUE(value);
    EXPECT_EQ(animator.ResetTriggerString(Animator::StringToHash("Hit")), Animator::kParameterDone);
    EXPECT_EQ(animator.GetBoolString(Animator::StringToHash("Hit"), value), Animator::kParameterDone);
    EXPECT_FALSE(value);
    EXPECT_EQ(animator.SetBoolString(Animator::StringToHash("Nowhere"), true), Animator::kParameterMissing);
    EXPECT_EQ(animator.GetBoolString(Animator::StringToHash("Nowhere"), value), Animator::kParameterMissing);
    EXPECT_FALSE(value);
    Animator& bare = MakeFish(false);
    EXPECT_EQ(bare.SetBoolString(Animator::StringToHash("Hit"), true), Animator::kParameterNotReady);
}

TEST_F(AnimatorOnTheFish, StateJumpsAreRequestedForTheRightLayerOrLoggedWhenTheyCannotBe)
{
    Animator& animator = MakeFish();
    ASSERT_TRUE(animator.IsReady());
    Torsade::GotoRequest& request = animator.GetEvaluationSet().input->gotoRequests[0];
    {
        animtest::LogRecorder log;
        animator.GotoState(-1, Animator::StringToHash("Nowhere"), 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(log.Count("Animator.GotoState: State could not be found"), 1u);
        EXPECT_EQ(log.Count("Invalid Layer Index"), 1u);
        EXPECT_EQ(request.stateID, 0u);
    }
    animator.GotoState(-1, Animator::StringToHash("Hit"), 0.25f, 0.0f, 0.0f);
    EXPECT_EQ(request.stateID, Animator::StringToHash("Hit"));
    EXPECT_EQ(request.normalizedStartTime, 0.25f);
    request = Torsade::GotoRequest();
    // Negative infinity: the current state keeps playing, another one starts at its beginning.
    animator.GotoState(0, Animator::StringToHash("Swim"), -INFINITY, 0.0f, 0.0f);
    EXPECT_EQ(request.stateID, 0u);
    animator.GotoState(0, Animator::StringToHash("Die"), -INFINITY, 0.0f, 0.0f);
    EXPECT_EQ(request.stateID, Animator::StringToHash("Die"));
    EXPECT_EQ(request.normalizedStartTime, 0.0f);
    Evaluate(animator, 1.0f / 60.0f);
    Animator::StateInfo info;
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0, info));
    EXPECT_EQ(uint32_t(info.nameHash), Animator::StringToHash("Die")) << "the next pass carried the jump out";
    {
        animtest::LogRecorder log;
        Animator::StateInfo none;
        EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(5, none));
        EXPECT_EQ(log.Count("Invalid Layer Index"), 1u);
        EXPECT_EQ(none.nameHash, 0);
        EXPECT_EQ(none.length, 0.0f);
    }
}

TEST_F(AnimatorOnTheFish, SkinnedMeshesMapTheirBonesOnlyOntoAnAnimatorWithoutTransforms)
{
    IAnimation* animation = GetIAnimation();
    ASSERT_NE(animation, nullptr) << "installed with the Animator class";
    Animator& withTransforms = MakeFish();
    uint16_t indices[3] = {7, 7, 7};
    const uint32_t body = CRC32::Hash("Body"), stray = CRC32::Hash("Nowhere");
    {
        animtest::LogRecorder log;
        EXPECT_FALSE(animation->MapBonesToSkeleton(withTransforms, &body, 1, indices));
        EXPECT_TRUE(log.Entries().empty());
    }
    Animator& flat = MakeFish(false);
    flat.SetHasTransformHierarchy(false);
    flat.Rebind();
    EXPECT_TRUE(animation->MapBonesToSkeleton(flat, nullptr, 0, indices));
    EXPECT_EQ(indices[0], 7);
    const uint32_t hashes[3] = {body, stray, 0u};
    animtest::LogRecorder log;
    EXPECT_FALSE(animation->MapBonesToSkeleton(flat, hashes, 3, indices));
    EXPECT_EQ(indices[0], 1) << "Body is node 1";
    EXPECT_EQ(indices[1], 0xFFFF);
    EXPECT_EQ(indices[2], 7) << "left untouched";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("Avatar(Fish/Rig)"), std::string::npos) << log.Entries()[0].message;
}

TEST_F(AnimatorOnTheFish, WorldMatricesBeforeTheFirstEvaluationPlaceTheDefaultPoseAtTheObject)
{
    Animator& flat = MakeFish(false);
    flat.SetHasTransformHierarchy(false);
    m_Fish->SetPosition(Vector3f(2.0f, 3.0f, 4.0f));
    flat.Rebind();
    const uint16_t indices[2] = {0, 1};
    float matrices[32] = {};
    ASSERT_TRUE(GetIAnimation()->GetSkeletonWorldMatrices(flat, indices, 2, matrices));
    EXPECT_FLOAT_EQ(matrices[12], 2.0f);
    EXPECT_FLOAT_EQ(matrices[13], 3.0f);
    EXPECT_FLOAT_EQ(matrices[14], 4.0f);
    EXPECT_FLOAT_EQ(matrices[16 + 12], 2.0f) << "the body's default pose sits at the fish";
}

TEST_F(AnimatorOnTheFish, ConstantBindingsMatchingTheSceneAreCutAndAllowSamplingOnlyTheUsedCurves)
{
    // One clip bobbing the body with its scale held at 1 (constant), on a controller of one state.
    std::string error;
    AnimatorController* controller =
        animtest::ControllerOfClip("name Bob\ntype 2\nrange 0 1\nloop 1\n"
                                   "dense Body m_LocalPosition.x\nsample 0 0\n"
                                   "dense Body m_LocalPosition.y\nsample 0 1\n"
                                   "dense Body m_LocalPosition.z\nsample 0 0\n"
                                   "constant Body m_LocalScale.x 1\nconstant Body m_LocalScale.y 1\n"
                                   "constant Body m_LocalScale.z 1\n",
                                   "name Bobbing\nclip 1\nstate Bob 0 loop\n", m_Objects, error);
    ASSERT_NE(controller, nullptr) << error;

    Animator& animator = MakeFish(false);
    animator.SetRuntimeAnimatorController(controller);
    ASSERT_TRUE(animator.IsReady());
    const AnimatorBindingCache& cache = *animator.GetEvaluationSet().bindingCache;
    ASSERT_EQ(cache.transformBindingCount, cache.animatedTransformBindingCount + 1) << "the scale is constant";
    const AnimatorGenericBindings* generic = animator.GetEvaluationSet().genericBindings;
    EXPECT_EQ(generic->transformTargetCount, cache.animatedTransformBindingCount) << "the body's scale is 1 already";
    EXPECT_EQ(generic->constantClipSampling, 1);
    // A body scaled otherwise keeps its constant binding written, and every clip curve sampled.
    m_Body->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    animator.Rebind();
    generic = animator.GetEvaluationSet().genericBindings;
    EXPECT_EQ(generic->transformTargetCount, cache.transformBindingCount);
    EXPECT_EQ(generic->constantClipSampling, 0);
    Evaluate(animator, 0.25f);
    EXPECT_NEAR(m_Body->GetLocalScale().x, 1.0f, 1e-5f) << "and written";
}

TEST(AnimatorBindingWrites, TheRootsChannelsAreLeftToTheRootWriteAndTheOthersWrittenInKindOrder)
{
    animtest::SceneFixture scene;
    Transform& root = scene.Add("Root");
    Transform& child = scene.Add("Child", &root);
    CurveTarget targets[3];
    targets[0].kind = 2;  // the root's rotation: rotation number 0
    targets[0].target = &root;
    targets[1].kind = 2;  // the child's rotation: rotation number 1
    targets[1].target = &child;
    targets[2].kind = 1;  // the child's position: position number 0
    targets[2].target = &child;
    AnimatorGenericBindings bindings;
    bindings.transformTargetCount = 3;
    bindings.transformTargets = targets;
    bindings.rootRotationIndex = 0;
    Torsade::float4 rotations[2] = {Torsade::float4(0.0f, 0.0f, 0.6f, 0.8f), Torsade::float4(0.0f, 0.0f, 0.0f, 2.0f)};
    Torsade::float4 positions[1] = {Torsade::float4(1.0f, 2.0f, 3.0f, 0.0f)};
    Torsade::ValueArray values;
    values.m_QuaternionValues.data.Set(rotations);
    values.m_QuaternionValues.size = 2;
    values.m_PositionValues.data.Set(positions);
    values.m_PositionValues.size = 1;
    child.SetLocalRotation(Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
    AnimatorBindings::SetTransformValues(bindings, values, &root);
    EXPECT_EQ(root.GetLocalRotation().z, 0.0f) << "skipped";
    EXPECT_NEAR(child.GetLocalRotation().w, 1.0f, 1e-6f) << "normalised before it is written";
    EXPECT_EQ(child.GetLocalPosition().y, 2.0f);
    ASSERT_TRUE(AnimatorBindings::HasRootBindings(bindings));
    AnimatorBindings::SetRootValues(bindings, values, root);
    EXPECT_NEAR(root.GetLocalRotation().z, 0.6f, 1e-6f);
}

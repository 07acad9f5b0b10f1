// The Animator's two passes over 64 Animators on four workers, as the animator manager runs them each frame:
// fish on a generic rig bob their bodies; human figures stride with root motion over two IK-pass layers, and a
// message handler of theirs moves the figure's root from OnAnimatorMove and sets a hand goal from OnAnimatorIK
// on the main thread between the job groups, reading a fish's body the workers wrote; and two fish nested one in
// the other, both animating the same tail, write on the main thread after the parallel group, in list order.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Animation/FigureTransforms.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Support/EngineTestStart.h"

using Orvel::GameObject;
using Orvel::Transform;

// Answers the Animator's messages on a figure: OnAnimatorMove moves the figure itself, OnAnimatorIK sets the
// left hand's goal beside the body of the fish it watches.
class AnimatorMessageProbe : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(AnimatorMessageProbe, Orvel::Behaviour, 233)
    DECLARE_OBJECT_SERIALIZE()
public:
    AnimatorMessageProbe(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode) {}
    // The message mask's OnAnimatorMove and OnAnimatorIK bits.
    uint32_t GetWantedMessages() override { return 64 | 128; }

    Transform* watched = nullptr;
    int moves = 0, ikCalls = 0, goalsTaken = 0;
};
IMPLEMENT_OBJECT_CLASS(AnimatorMessageProbe)
IMPLEMENT_OBJECT_SERIALIZE(AnimatorMessageProbe)
template <class TransferFunction>
void AnimatorMessageProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

namespace
{
constexpr int kPassesWorkers = 4;
constexpr int kPassesFish = 46, kPassesFigures = 16, kPassesNested = 2;
constexpr int kPassesFrames = 40;

void RegisterProbeClass() { REGISTER_CLASS_CALLBACKS(AnimatorMessageProbe, nullptr, nullptr, nullptr); }

void RegisterProbeHandlers()
{
    RegisterMessageHandler(
        AnimatorMessageProbe::kClassID, kOnAnimatorMove,
        [](Object* receiver, int32_t, MessageData&) {
            auto& probe = *static_cast<AnimatorMessageProbe*>(receiver);
            ++probe.moves;
            Transform& own = *probe.GetGameObjectPtr()->GetTransform();
            own.SetPosition(own.GetPosition() + Vector3f(0.0f, 0.0f, 0.01f));
        },
        0);
    RegisterMessageHandler(
        AnimatorMessageProbe::kClassID, kOnAnimatorIK,
        [](Object* receiver, int32_t, MessageData&) {
            auto& probe = *static_cast<AnimatorMessageProbe*>(receiver);
            ++probe.ikCalls;
            Animator* animator = probe.GetGameObjectPtr()->QueryComponent<Animator>();
            const Vector3f beside = probe.watched->GetPosition() + Vector3f(0.3f, 1.4f, 0.3f);
            if (animator != nullptr && animator->SetIKGoalPosition(2, beside) &&
                animator->SetIKGoalPositionWeight(2, 1.0f))
                ++probe.goalsTaken;
        },
        100000);
}

class AnimatorPassesEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        Thread::SetMainThreadID(Thread::GetCurrentThreadID());
        EngineTestStartOptions options;
        options.registerTestClasses = &RegisterProbeClass;
        options.registerTestMessageHandlers = &RegisterProbeHandlers;
        StartEngineForTests(options);
        SetIsScenePlaying(true);
        CreateJobScheduler(kPassesWorkers);
    }
    void TearDown() override
    {
        DestroyJobScheduler();
        StopEngineForTests();
    }
};

[[maybe_unused]] testing::Environment* const s_AnimatorPassesEnvironment =
    testing::AddGlobalTestEnvironment(new AnimatorPassesEnvironment);

// A fish's body bobs up and down once a second, its whole position in one block.
constexpr const char* kBobClip = "name Bob\ntype 2\nrange 0 1\nloop 1\ndenserate 4\n"
                                 "dense Body m_LocalPosition.x\nsample 0 0 0 0 0\n"
                                 "dense Body m_LocalPosition.y\nsample 0 0.5 0 -0.5 0\n"
                                 "dense Body m_LocalPosition.z\nsample 0 0 0 0 0\n";
// The figure strides forward one unit a second; two layers, both in the IK pass.
constexpr const char* kStrideClip = "name Stride\ntype 2\nrange 0 1\nloop 1\ndenserate 1\nconstant - RootT.y 1\n"
                                    "dense - MotionT.z\nsample 0 1\nconstant - MotionT.x 0\nconstant - MotionT.y 0\n"
                                    "constant - Left_Forearm_Stretch 0.3\n";

// A dense local position held at (x, 0, 0) on the path, its three axes in one block.
std::string NestedPosition(const char* path, float x)
{
    const std::string at = std::to_string(x);
    return std::string("dense ") + path + " m_LocalPosition.x\nsample " + at + " " + at + " " + at + "\ndense " + path +
           " m_LocalPosition.y\nsample 0 0 0\ndense " + path + " m_LocalPosition.z\nsample 0 0 0\n";
}

Animator* AddAnimator(GameObject& gameObject, Avatar* avatar, AnimatorController* controller, bool rootMotion)
{
    std::string error;
    auto* animator = static_cast<Animator*>(Orvel::AddComponent(gameObject, Animator::kClassID, nullptr, &error));
    EXPECT_NE(animator, nullptr) << error;
    if (animator == nullptr)
        return nullptr;
    animator->SetApplyRootMotion(rootMotion);
    animator->SetAvatar(avatar);
    animator->SetRuntimeAnimatorController(controller);
    animator->FinishLoad(0);
    return animator;
}
} // namespace

TEST(AnimatorPasses, SixtyFourAnimatorsOnFourWorkersWithMessageHandlersBetweenTheGroupsAndTwoNested)
{
    std::vector<Object*> assets;
    std::string error;
    const std::string dir = ORVEL_SAMPLE_ANIMATION_DIR;
    Avatar* fishRig = animtest::AvatarFromTextFile(dir + "/FishRig.avatar", assets, error);
    ASSERT_NE(fishRig, nullptr) << error;
    Avatar* figureRig = animtest::AvatarFromTextFile(dir + "/SampleFigure.avatar", assets, error);
    ASSERT_NE(figureRig, nullptr) << error;
    AnimatorController* bobbing =
        animtest::ControllerOfClip(kBobClip, "name Bobbing\nclip 1\nlayer Base\nstate Bob 0 loop\n", assets, error);
    ASSERT_NE(bobbing, nullptr) << error;
    AnimatorController* striding = animtest::ControllerOfClip(
        kStrideClip, "name Striding\nclip 1\nlayer Base\nstate Stride 0 loop\nlayer Upper\nbody 44 52\nstate Stride 0 loop\n",
        assets, error);
    ASSERT_NE(striding, nullptr) << error;

    // Two Animators, one on the other's "Body", both animating "Body/Tail": their writes share that Transform.
    AnimatorController* nestOuter = animtest::ControllerOfClip(
        std::string("name NestOuter\ntype 2\nrange 0 1\nloop 1\ndenserate 2\n") + NestedPosition("Body", 0.25f) +
            NestedPosition("Body/Tail", 1.0f),
        "name NestOuter\nclip 1\nlayer Base\nstate NestOuter 0 loop\n", assets, error);
    ASSERT_NE(nestOuter, nullptr) << error;
    AnimatorController* nestInner = animtest::ControllerOfClip(
        std::string("name NestInner\ntype 2\nrange 0 1\nloop 1\ndenserate 2\n") + NestedPosition("Tail", 2.0f),
        "name NestInner\nclip 1\nlayer Base\nstate NestInner 0 loop\n", assets, error);
    ASSERT_NE(nestInner, nullptr) << error;

    std::vector<Animator*> animators;
    std::vector<Transform*> fishBodies;
    std::vector<GameObject*> roots;
    for (int i = 0; i < kPassesFish; ++i)
    {
        std::vector<std::string> paths;
        const auto made = animtest::MakeFigure(*fishRig, paths, "Fish");
        GameObject& fish = *made.at("")->GetGameObjectPtr();
        fish.GetTransform()->SetPosition(Vector3f(float(i), 0.0f, 0.0f));
        animators.push_back(AddAnimator(fish, fishRig, bobbing, false));
        fishBodies.push_back(made.at("Body"));
        roots.push_back(&fish);
    }
    const char* transformOnly[] = {"Transform", nullptr};
    GameObject& nest = *Orvel::CreateGameObjectWithComponents("Nest", transformOnly);
    GameObject& nestBody = *Orvel::CreateGameObjectWithComponents("Body", transformOnly);
    Transform& tail = *Orvel::CreateGameObjectWithComponents("Tail", transformOnly)->GetTransform();
    nestBody.GetTransform()->SetParent(nest.GetTransform());
    tail.SetParent(nestBody.GetTransform());
    roots.push_back(&nest);
    animators.push_back(AddAnimator(nest, fishRig, nestOuter, false));
    animators.push_back(AddAnimator(nestBody, fishRig, nestInner, false));
    std::vector<AnimatorMessageProbe*> probes;
    for (int i = 0; i < kPassesFigures; ++i)
    {
        std::vector<std::string> paths;
        const auto made = animtest::MakeFigure(*figureRig, paths, "Figure");
        GameObject& figure = *made.at("")->GetGameObjectPtr();
        figure.GetTransform()->SetPosition(Vector3f(float(i), 0.0f, 5.0f));
        roots.push_back(&figure);
        animators.push_back(AddAnimator(figure, figureRig, striding, true));
        auto* probe = static_cast<AnimatorMessageProbe*>(
            Orvel::AddComponent(figure, AnimatorMessageProbe::kClassID, nullptr, &error));
        ASSERT_NE(probe, nullptr) << error;
        probe->watched = fishBodies[size_t(i)];
        probes.push_back(probe);
    }
    ASSERT_EQ(animators.size(), size_t(kPassesFish + kPassesNested + kPassesFigures));
    ASSERT_EQ(animators.size(), 64u);
    for (Animator* animator : animators)
    {
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->IsReady());
        animator->Rebind();
    }
    EXPECT_TRUE(animators[kPassesFish]->SharesHierarchy() && animators[kPassesFish + 1]->SharesHierarchy());
    EXPECT_FALSE(animators[0]->SharesHierarchy());

    for (int frame = 0; frame < kPassesFrames; ++frame)
        Animator::UpdateAvatars(animators.data(), animators.size(), true, true, frame == 0 ? 0.0f : 0.025f,
                                frame == 0 ? 0.0f : 0.025f);

    // 0.975 s of evaluation: each fish's body just below its rest, coming back up.
    for (int i = 0; i < kPassesFish; ++i)
        EXPECT_NEAR(fishBodies[size_t(i)]->GetLocalPosition().y, 0.5f * std::sin(6.2831853f * 0.975f), 0.15f) << i;
    EXPECT_NEAR(tail.GetLocalPosition().x, 2.0f, 1e-5f) << "the inner Animator, later in the list, writes last";
    for (const AnimatorMessageProbe* probe : probes)
    {
        EXPECT_EQ(probe->moves, kPassesFrames);
        EXPECT_EQ(probe->ikCalls, 2 * kPassesFrames) << "one call per IK-pass layer";
        EXPECT_EQ(probe->goalsTaken, 2 * kPassesFrames);
        EXPECT_NEAR(probe->GetGameObjectPtr()->GetTransform()->GetPosition().z, 5.0f + 0.01f * kPassesFrames, 1e-3f)
            << "the handler's move, not the root motion";
    }
    for (GameObject* root : roots)
        Orvel::DestroyGameObjectHierarchy(*root);
    for (Object* asset : assets)
        DeleteObjectImmediately(asset);
}

// The Animator's two passes over 64 Animators on four workers, as the animator manager runs them each frame:
// fish on a generic rig bob their bodies; human figures stride with root motion over two IK-pass layers, and a
// script behaviour of theirs moves the figure's root from OnAnimatorMove and sets a hand goal from OnAnimatorIK
// on the main thread between the job groups, reading a fish's body the workers wrote; and two fish nested one in
// the other, both animating the same tail, write on the main thread after the parallel group, in list order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Animation/FigureTransforms.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Animation/Tsan/SampleRigAssets.h"
#include "Tests/Support/EngineTestStart.h"

using Orvel::GameObject;
using Orvel::Transform;

// A figure's script: OnAnimatorMove moves the figure itself; OnAnimatorIK pulls the left hand to a point ahead of
// its shoulder, raised by the height of the fish body it watches.
class TsanFigureScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TsanFigureScript)
public:
    ORVEL_DECLARE_FIELD(watched, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(shoulder, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(moves, int32_t);
    ORVEL_DECLARE_FIELD(ikCalls, int32_t);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnAnimatorMove, void());
    ORVEL_DECLARE_METHOD(OnAnimatorIK, void(int32_t layerIndex));
};
ORVEL_DEFINE_CLASS(TsanFigureScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TsanFigureScript") {}

// The hand's goal from the shoulder's place and the watched body's height: within the arm's reach.
OrvelEngine::Vector3 TsanHandGoal(OrvelEngine::Vector3 shoulder, float bodyHeight)
{
    return OrvelEngine::Vector3(shoulder.x + 0.1f, shoulder.y + 0.13f + 0.05f * bodyHeight, shoulder.z + 0.35f);
}

void TsanFigureScript::OnAnimatorMove()
{
    ++moves;
    managed::Ref<OrvelEngine::Transform> own = get_transform();
    own->set_position(own->get_position() + OrvelEngine::Vector3(0.0f, 0.0f, 0.01f));
}

void TsanFigureScript::OnAnimatorIK(int32_t)
{
    ++ikCalls;
    managed::Ref<OrvelEngine::Animator> animator = GetComponent<OrvelEngine::Animator>();
    if (animator == nullptr || watched == nullptr || shoulder == nullptr)
        return;
    const OrvelEngine::Vector3 goal = TsanHandGoal(shoulder->get_position(), watched->get_localPosition().y);
    animator->SetIKPosition(OrvelEngine::AvatarIKGoal::LeftHand, goal);
    animator->SetIKPositionWeight(OrvelEngine::AvatarIKGoal::LeftHand, 1.0f);
}

namespace
{
constexpr int kPassesWorkers = 4;
constexpr int kPassesFish = 46, kPassesFigures = 16, kPassesNested = 2;
constexpr int kPassesFrames = 40;

std::string s_PassesDataFolder;
MonoManager* s_PassesScripts = nullptr;
TimeManager* s_PassesTime = nullptr;
DelayedCallManager* s_PassesCalls = nullptr;

int PassesSilent(int, const char*, va_list) { return 0; }

class AnimatorPassesEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        Thread::SetMainThreadID(Thread::GetCurrentThreadID());
        StartEngineForTests();
        namespace fs = std::filesystem;
        s_PassesDataFolder = (fs::temp_directory_path() / ("animator-passes-tsan-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(s_PassesDataFolder) / "Metadata");
        ASSERT_TRUE(managed::WriteMetadataFile(s_PassesDataFolder + "/Metadata/global-metadata.dat"));
        const char* args[] = {""};
        ASSERT_TRUE(StartScripting(s_PassesDataFolder.c_str(), s_PassesDataFolder.c_str(), 1, args));
        // The class table's fill names every engine class this program's script API lacks.
        SetConsolePrintHook(&PassesSilent);
        s_PassesScripts = static_cast<MonoManager*>(
            Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetGlobalManager(kMonoManager, s_PassesScripts);
        s_PassesScripts->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
        s_PassesScripts->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        s_PassesTime = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kTimeManager, s_PassesTime);
        s_PassesCalls = static_cast<DelayedCallManager*>(
            Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kDelayedCallManager, s_PassesCalls);
        SetIsScenePlaying(true);
        CreateJobScheduler(kPassesWorkers);
    }
    void TearDown() override
    {
        DestroyJobScheduler();
        s_PassesCalls->ClearAll();
        for (const ManagerSlot slot : {kDelayedCallManager, kTimeManager, kMonoManager})
            SetGlobalManager(slot, nullptr);
        for (Object* manager : std::initializer_list<Object*>{s_PassesCalls, s_PassesTime, s_PassesScripts})
            DeleteObjectImmediately(manager);
        std::filesystem::remove_all(s_PassesDataFolder);
        StopEngineForTests();
    }
};

[[maybe_unused]] testing::Environment* const s_AnimatorPassesEnvironment =
    testing::AddGlobalTestEnvironment(new AnimatorPassesEnvironment);

// A dense local position held at (x, 0, 0) on the path, its three axes in one block.
std::string NestedPosition(const char* path, float x)
{
    const std::string at = std::to_string(x);
    return std::string("dense ") + path + " m_LocalPosition.x\nsample " + at + " " + at + " " + at + "\ndense " + path +
           " m_LocalPosition.y\nsample 0 0 0\ndense " + path + " m_LocalPosition.z\nsample 0 0 0\n";
}

} // namespace

TEST(AnimatorPasses, SixtyFourAnimatorsOnFourWorkersWithScriptsBetweenTheGroupsAndTwoNested)
{
    std::vector<Object*> assets;
    std::string error;
    const std::string dir = ORVEL_SAMPLE_ANIMATION_DIR;
    tsanrigs::SampleRigs rigs;
    ASSERT_TRUE(tsanrigs::LoadSampleRigs(dir, assets, rigs, error)) << error;
    Avatar* fishRig = rigs.fishRig;
    Avatar* figureRig = rigs.figureRig;
    AnimatorController* bobbing = rigs.bobbing;
    AnimatorController* striding = rigs.striding;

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
        animators.push_back(tsanrigs::AddSampleAnimator(fish, fishRig, bobbing, false));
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
    animators.push_back(tsanrigs::AddSampleAnimator(nest, fishRig, nestOuter, false));
    animators.push_back(tsanrigs::AddSampleAnimator(nestBody, fishRig, nestInner, false));
    std::vector<Orvel::MonoBehaviour*> scripts;
    std::vector<Transform*> hands, shoulders;
    for (int i = 0; i < kPassesFigures; ++i)
    {
        std::vector<std::string> paths;
        const auto made = animtest::MakeFigure(*figureRig, paths, "Figure");
        GameObject& figure = *made.at("")->GetGameObjectPtr();
        figure.GetTransform()->SetPosition(Vector3f(float(i), 0.0f, 5.0f));
        roots.push_back(&figure);
        hands.push_back(animtest::ByName(made).at("LeftHand"));
        shoulders.push_back(animtest::ByName(made).at("LeftUpperArm"));
        animators.push_back(tsanrigs::AddSampleAnimator(figure, figureRig, striding, true));
        auto* script = static_cast<Orvel::MonoBehaviour*>(Orvel::AddComponent(
            figure, Orvel::MonoBehaviour::kClassID,
            const_cast<void*>(static_cast<const void*>(TsanFigureScript::Class())), &error));
        ASSERT_NE(script, nullptr) << error;
        auto* instance = static_cast<TsanFigureScript*>(script->GetInstance());
        ASSERT_NE(instance, nullptr);
        instance->watched = static_cast<OrvelEngine::Transform*>(ScriptingWrapperFor(fishBodies[size_t(i)]));
        instance->shoulder = static_cast<OrvelEngine::Transform*>(ScriptingWrapperFor(shoulders.back()));
        scripts.push_back(script);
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
    for (int i = 0; i < kPassesFigures; ++i)
    {
        const auto* script = static_cast<const TsanFigureScript*>(scripts[size_t(i)]->GetInstance());
        EXPECT_EQ(script->moves, kPassesFrames);
        EXPECT_EQ(script->ikCalls, 2 * kPassesFrames) << "one call per IK-pass layer";
        const Vector3f figure = scripts[size_t(i)]->GetGameObjectPtr()->GetTransform()->GetPosition();
        EXPECT_NEAR(figure.z, 5.0f + 0.01f * kPassesFrames, 1e-3f) << "the script's move, not the root motion";
        const Vector3f at = shoulders[size_t(i)]->GetPosition();
        const OrvelEngine::Vector3 goal =
            TsanHandGoal(OrvelEngine::Vector3(at.x, at.y, at.z), fishBodies[size_t(i)]->GetLocalPosition().y);
        const Vector3f hand = hands[size_t(i)]->GetPosition();
        EXPECT_LT(Magnitude(hand - Vector3f(goal.x, goal.y, goal.z)), 0.02f) << "the hand on the script's goal";
    }
    for (GameObject* root : roots)
        Orvel::DestroyGameObjectHierarchy(*root);
    for (Object* asset : assets)
        DeleteObjectImmediately(asset);
}

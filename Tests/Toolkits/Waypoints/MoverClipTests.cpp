// The movers' walk and idle clips played on the animation component, and movers stored with their messages and
// clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Time.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/Waypoints/WaypointMoverSupport.h"
#include "Toolkits/Waypoints/hoMove.h"
#include "Toolkits/Waypoints/iMove.h"

namespace waypointtest
{
using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
// Segments 10, 5 and 10 units long: at speed 5 they take 2, 1 and 2 s; waypoint 1 holds the mover 1 s.
const std::vector<Vector3> kClipPath = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 5, 0}};

Animation& NativeAnimation(const Ref<OrvelEngine::Animation>& animation)
{
    return *ScriptingObjectToNative<Animation>(reinterpret_cast<ScriptingObjectPtr>(animation.Get()));
}

// Looping states, so that a clip asked for stays playing until the next one is.
void GiveClips(const Ref<OrvelEngine::Animation>& animation, std::vector<AnimationClip*> clips)
{
    std::vector<PPtr<AnimationClip>> references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    NativeAnimation(animation).SetWrapMode(AnimationState::kWrapLoop);
    NativeAnimation(animation).SetClips(references);
}

class MoverClipTest : public WaypointTest
{
public:
    void TearDown() override
    {
        for (AnimationClip* clip : clips)
            DeleteObjectImmediately(clip);
        WaypointTest::TearDown();
    }
    Ref<OrvelEngine::AnimationClip> NewClip(const char* name)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        clips.push_back(clip);
        return Ref<OrvelEngine::AnimationClip>(reinterpret_cast<OrvelEngine::AnimationClip*>(ScriptingWrapperFor(clip)));
    }
    // A mover of loop mode none on the clip path with its clips and an animation component on its object or a child.
    template <typename Mover>
    Ref<Mover> MoverWithClips(bool componentOnChild, bool crossFade, Ref<OrvelEngine::Animation>& animation)
    {
        Ref<WaypointKit::WaypointPath> path = NewPath("ClipPath", kClipPath);
        Ref<OrvelEngine::GameObject> object = NewObject("Walker");
        Ref<Mover> mover = object->AddComponent<Mover>();
        Ref<OrvelEngine::GameObject> holder = object;
        if (componentOnChild)
        {
            holder = NewObject("Body");
            holder->get_transform()->SetParent(object->get_transform().Get());
        }
        animation = holder->AddComponent<OrvelEngine::Animation>();
        Ref<OrvelEngine::AnimationClip> walk = NewClip("Walk"), idle = NewClip("Idle");
        GiveClips(animation, {clips[clips.size() - 2], clips.back()});
        mover->path = path;
        mover->loopMode = 0;
        mover->walkClip = walk;
        mover->idleClip = idle;
        mover->crossFade = crossFade;
        mover->waitTimes = managed::Array<float>::New(4);
        (*mover->waitTimes)[1] = 1.0f;
        return mover;
    }

    std::vector<AnimationClip*> clips;
};

// The state played last: enabled and at (or fading towards) full weight; "" when none is.
std::string PlayedClip(const Ref<OrvelEngine::Animation>& animation)
{
    for (const AnimationState* state : NativeAnimation(animation).GetStates())
        if (state->IsEnabled() && (state->IsFading() ? state->GetTargetWeight() == 1.0f : state->GetWeight() == 1.0f))
            return state->GetName();
    return "";
}

// Whether a state fades (a cross-fade) or changes weight at once (a play).
bool AnyStateFading(const Ref<OrvelEngine::Animation>& animation)
{
    for (const AnimationState* state : NativeAnimation(animation).GetStates())
        if (state->IsFading())
            return true;
    return false;
}

// Runs the mover's walk and reads the clip asked for last at times into the walk: mid first segment, during the
// wait at waypoint 1, mid second segment, and after the end.
template <typename Mover>
std::vector<std::string> ClipsAlongTheWalk(MoverClipTest& test, const Ref<Mover>& mover,
                                           const Ref<OrvelEngine::Animation>& animation, bool& fadedAtStart)
{
    const float begin = OrvelEngine::Time::get_time();
    mover->BeginPath();
    std::vector<std::string> seen;
    test.RunFrame(0.02);
    fadedAtStart = AnyStateFading(animation);
    for (float at : {1.0f, 2.5f, 3.5f, 7.0f})
    {
        test.RunUntil([&] { return OrvelEngine::Time::get_time() - begin >= at; });
        seen.push_back(PlayedClip(animation));
    }
    return seen;
}

template <typename Mover>
void ExpectWalkWhileMovingAndIdleWhileStanding(MoverClipTest& test)
{
    const std::vector<std::string> expected = {"Walk", "Idle", "Walk", "Idle"};
    for (bool onChild : {false, true})
        for (bool crossFade : {false, true})
        {
            SCOPED_TRACE(std::string(onChild ? "child" : "own") + (crossFade ? " cross-fade" : " play"));
            Ref<OrvelEngine::Animation> animation;
            Ref<Mover> mover = test.MoverWithClips<Mover>(onChild, crossFade, animation);
            test.RunFrame(0.02);  // the start-up step finds the component
            ASSERT_EQ(mover->animationComponent, animation);
            bool fadedAtStart = false;
            EXPECT_EQ(ClipsAlongTheWalk(test, mover, animation, fadedAtStart), expected);
            EXPECT_EQ(fadedAtStart, crossFade);
        }
}
} // namespace

TEST_F(MoverClipTest, ThePathMoverWalksWhileMovingAndIdlesAtWaitsAndAtTheEnd)
{
    ExpectWalkWhileMovingAndIdleWhileStanding<WaypointKit::hoMove>(*this);
}

TEST_F(MoverClipTest, TheSegmentMoverWalksWhileMovingAndIdlesAtWaitsAndAtTheEnd)
{
    ExpectWalkWhileMovingAndIdleWhileStanding<WaypointKit::iMove>(*this);
}

// Without a component, or without the clip, a mover plays nothing and walks on.
TEST_F(MoverClipTest, AMissingComponentOrClipPlaysNothing)
{
    Ref<OrvelEngine::Animation> animation;
    Ref<WaypointKit::iMove> mover = MoverWithClips<WaypointKit::iMove>(false, false, animation);
    mover->walkClip = nullptr;
    RunFrame(0.02);
    mover->BeginPath();
    RunSeconds(1.0);
    EXPECT_FALSE(NativeAnimation(animation).IsPlayingAny());  // walking, with no walk clip
    mover->animationComponent = nullptr;
    RunSeconds(7.0);
    EXPECT_FALSE(NativeAnimation(animation).IsPlayingAny());
    EXPECT_LT(PointGap(mover->get_transform()->get_position(), kClipPath[3]), 1e-4f);
}

// A scene or bundle can carry a mover's waypoint messages and its animation settings.
TEST_F(MoverClipTest, AStoredMoverKeepsItsWaypointMessagesAndClips)
{
    Orvel::GameObject* native = NewGameObject("Stored", true);
    Orvel::MonoBehaviour* source = AddScriptTo(*native, WaypointKit::iMove::Class());
    Ref<WaypointKit::iMove> mover(static_cast<WaypointKit::iMove*>(source->GetInstance()));
    Ref<OrvelEngine::GameObject> object = mover->get_gameObject();
    Ref<OrvelEngine::Animation> animation = object->AddComponent<OrvelEngine::Animation>();
    mover->animationComponent = animation;
    mover->walkClip = NewClip("Walk");
    mover->crossFade = true;
    Ref<WaypointKit::WaypointMessageOptions> record = managed::New<WaypointKit::WaypointMessageOptions>();
    WaypointKit::WaypointMessageOptions::AddSlot(record.Get());
    record->messageNames->set_Item(0, managed::InternLiteral("Reached"));
    record->valueKinds->set_Item(0, static_cast<int32_t>(WaypointKit::MessageValueKind::NumberValue));
    record->numberValues->set_Item(0, 2.5f);
    record->vector3Values->set_Item(0, Vector3(1, 2, 3));
    mover->waypointMessages->Add(record.Get());

    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, kNoTransferInstructionFlags);
    Orvel::MonoBehaviour* target = AddScriptTo(*NewGameObject("Copy", true), WaypointKit::iMove::Class());
    ReadObjectFromMemory(*target, bytes, kNoTransferInstructionFlags);
    Ref<WaypointKit::iMove> copy(static_cast<WaypointKit::iMove*>(target->GetInstance()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->animationComponent, animation);
    EXPECT_EQ(copy->walkClip, mover->walkClip);
    EXPECT_EQ(copy->idleClip, nullptr);
    EXPECT_TRUE(copy->crossFade);
    ASSERT_EQ(copy->waypointMessages->get_Count(), 1);
    Ref<WaypointKit::WaypointMessageOptions> stored = copy->waypointMessages->get_Item(0);
    ASSERT_NE(stored, record);
    ASSERT_EQ(stored->SlotCount(), 1);
    EXPECT_EQ(stored->messageNames->get_Item(0)->ToUtf8(), "Reached");
    EXPECT_EQ(stored->valueKinds->get_Item(0), static_cast<int32_t>(WaypointKit::MessageValueKind::NumberValue));
    EXPECT_EQ(stored->numberValues->get_Item(0), 2.5f);
    EXPECT_EQ(stored->vector3Values->get_Item(0), Vector3(1, 2, 3));
    EXPECT_EQ(stored->objectValues->get_Item(0), nullptr);
}
} // namespace waypointtest

#include <gtest/gtest.h>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/TypedCall.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/HOTween/HOTween.h"

namespace waypointtest
{
using HOTweenKit::HOTween;
using HOTweenKit::PlugVector3Path;
using HOTweenKit::Tweener;
using HOTweenKit::TweenParms;
using managed::Ref;
using OrvelEngine::Vector3;

// A behaviour with a Vector3 property whose setter refuses points past x = 5.
class GuardedSpot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(GuardedSpot)
public:
    ORVEL_DECLARE_FIELD(spot, Vector3);
    Vector3 get_spot() { return spot; }
    ORVEL_EXPOSE(get_spot);
    void set_spot(Vector3 value)
    {
        if (value.x > 5)
            managed::RaiseInvalidOperation("past the guard");
        spot = value;
    }
    ORVEL_EXPOSE(set_spot);
};
ORVEL_DEFINE_CLASS(GuardedSpot, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "GuardedSpot") {}

namespace
{
Ref<managed::Array<Vector3>> FacePoints(std::initializer_list<Vector3> points)
{
    Ref<managed::Array<Vector3>> array = managed::Array<Vector3>::New(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const Vector3& p : points)
        (*array)[i++] = p;
    return array;
}

Ref<TweenParms> FaceParms(const char* property, PlugVector3Path* plugin)
{
    Ref<TweenParms> parms = managed::New<TweenParms>();
    parms->Prop(managed::InternLiteral(property), plugin);
    return parms;
}
} // namespace

TEST_F(WaypointTest, LayerTweensDriveAPropertyFoundByName)
{
    Ref<OrvelEngine::GameObject> object = NewObject("Moved");
    Ref<OrvelEngine::Transform> transform = object->get_transform();
    transform->set_position(Vector3(1, 2, 3));
    Ref<PlugVector3Path> plugin = managed::New<PlugVector3Path>(FacePoints({{0, 0, 0}, {10, 0, 0}}).Get(), true, 0);
    plugin->LockPosition(4);
    Ref<Tweener> moving = HOTween::To(transform.Get(), 1.0f, FaceParms("position", plugin.Get()).Get());
    ASSERT_NE(moving, nullptr);
    RunSeconds(0.5);
    EXPECT_NEAR(transform->get_position().x, 6.0f, 0.25f) << "shifted onto where it stood";
    EXPECT_EQ(transform->get_position().y, 2.0f);
    RunSeconds(0.6);
    EXPECT_NEAR(transform->get_position().x, 11.0f, 1e-4f);
    EXPECT_TRUE(moving->get_destroyed()) << "auto-killed as it completed";

    // Rotations go through their Euler angles; an unknown property is an error and no tween.
    Ref<PlugVector3Path> turn = managed::New<PlugVector3Path>(FacePoints({{0, 0, 0}, {0, 90, 0}}).Get(), false, 0);
    HOTween::To(transform.Get(), 1.0f, FaceParms("rotation", turn.Get()).Get());
    RunSeconds(1.1);
    EXPECT_NEAR(transform->get_eulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(HOTween::To(transform.Get(), 1.0f, FaceParms("wobble", turn.Get()).Get()), nullptr);
    EXPECT_EQ(log.Count("HOTween: the target has no Vector3 property named wobble"), 1u);
}

TEST_F(WaypointTest, LayerTweensAreControlledByTargetAndWaitedOnWhilePaused)
{
    HOTween::Init(true, false, true);
    Ref<OrvelEngine::Transform> a = NewObject("A")->get_transform();
    Ref<OrvelEngine::Transform> b = NewObject("B")->get_transform();
    Ref<PlugVector3Path> path = managed::New<PlugVector3Path>(FacePoints({{0, 0, 0}, {10, 0, 0}}).Get(), false, 0);
    Ref<Tweener> older = HOTween::To(a.Get(), 1.0f, FaceParms("position", path.Get()).Get());
    Ref<Tweener> onB = HOTween::To(b.Get(), 1.0f, FaceParms("position", path.Get()).Get());
    Ref<Tweener> newer = HOTween::To(a.Get(), 2.0f, FaceParms("position", path.Get()).Get());
    EXPECT_TRUE(older->get_destroyed()) << "the newer tween took the property";
    EXPECT_FALSE(newer->get_destroyed());

    // A coroutine waits on the tween, through a pause, until it completes.
    bool finished = false;
    Ref<OrvelEngine::GameObject> waiter = NewObject("Waiter");
    Ref<WaypointReceiver> host = waiter->AddComponent<WaypointReceiver>();
    host->StartCoroutine([](Ref<WaypointReceiver> runner, Ref<Tweener> tween, bool* done) -> managed::Enumerator {
        co_yield runner->StartCoroutine(tween->WaitForCompletion());
        *done = true;
    }(host, onB, &finished));
    HOTween::Pause(b.Get());
    RunSeconds(2.0);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(onB->get_isPaused());
    HOTween::Play(b.Get());
    RunSeconds(1.1);
    EXPECT_TRUE(finished);

    HOTween::Kill(a.Get());
    EXPECT_TRUE(newer->get_destroyed());
    EXPECT_EQ(HOTween::Manager().Count(), 0u);
}
TEST_F(WaypointTest, LayerTweensOfAScriptPropertyReportASetterThatThrowsAndGoOn)
{
    Ref<OrvelEngine::GameObject> object = NewObject("Guarded");
    Ref<GuardedSpot> guarded = object->AddComponent<GuardedSpot>();
    Ref<PlugVector3Path> plugin = managed::New<PlugVector3Path>(FacePoints({{0, 0, 0}, {10, 0, 0}}).Get(), false, 0);
    Ref<Tweener> moving = HOTween::To(guarded.Get(), 1.0f, FaceParms("spot", plugin.Get()).Get());
    ASSERT_NE(moving, nullptr);
    // The tweens write through the setters' typed entries, a script's and the engine's alike.
    Ref<OrvelEngine::Transform> transform = object->get_transform();
    const std::pair<System::Object*, const char*> setters[] = {{guarded.Get(), "set_spot"},
                                                               {transform.Get(), "set_position"}};
    using TypedSetter = managed::TypedMethod<void, Vector3>;
    for (const auto& [target, name] : setters)
        EXPECT_TRUE(TypedSetter(target->GetClass()->FindMethod(name, 1, managed::kSearchInstanceOnly))) << name;
    RunSeconds(0.3);
    EXPECT_GT(guarded->spot.x, 0.5f);
    EXPECT_EQ(log.Count("HOTween: the tween's property could not be read or written"), 0u);
    RunSeconds(0.8);
    // Every write past the guard is refused and reported; the value stays the last one taken.
    EXPECT_LE(guarded->spot.x, 5.0f);
    EXPECT_GT(guarded->spot.x, 4.0f);
    EXPECT_GE(log.Count("HOTween: the tween's property could not be read or written"), 2u);
    EXPECT_TRUE(moving->get_destroyed());
}

} // namespace waypointtest

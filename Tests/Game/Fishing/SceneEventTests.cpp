// The scene event controller over the bullet tests' table with a fish pool: an event's banner, clear and formation
// in time, the end in the middle of a formation, the announced event's countdown, the flipped room's routes, the
// formations' timing per group and their ids stepping on across the whole formation.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "Game/Net/SceneEventController.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using WaypointKit::WaypointPath;

// The room's clears and the event sounds, as the handlers note them.
int s_EventClears = 0;
int s_EventSounds = 0;
void CountEventCalls(const char* handler)
{
    s_EventClears += std::string(handler) == "FishManager.ClearForWave" ? 1 : 0;
    s_EventSounds += std::string(handler) == "SoundManager.PlayEffect" ? 1 : 0;
}

class SceneEventTest : public BulletTest
{
protected:
    void SetUp() override
    {
        BulletTest::SetUp();
        fishPool = AddFishPool();
        Ref<Transform> prefab = NewFishPrefab("EventFish");
        fishManager->fishPrefabs = FishManager::Transforms::New(24);
        for (int32_t k = 0; k < 24; ++k)
            (*fishManager->fishPrefabs)[k] = prefab;
        fishManager->markSprites = FishManager::Names::New(6);
        for (int32_t k = 0; k < 6; ++k)
            (*fishManager->markSprites)[k] = System::String::New("mark" + std::to_string(k));
        s_EventClears = s_EventSounds = 0;
        HandlerCalls::SetSink(&CountEventCalls);
    }

    void TearDown() override
    {
        HandlerCalls::SetSink(nullptr);
        TableOrientation::Flipped = false;
        GameState::get_Instance()->set_SelectedRoomKind(0);
        events = nullptr;
        SceneEventController::Instance = nullptr;
        fishPool = nullptr;
        BulletTest::TearDown();
    }

    // Routes from (x, 0, -200) to (x, 0, 200): long enough that no fish reaches its end during a test.
    Ref<SceneEventController::Routes> Routes(int32_t count, float x)
    {
        Ref<SceneEventController::Routes> routes = SceneEventController::Routes::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<WaypointPath> path = NewObject("Route")->AddComponent<WaypointPath>();
            path->waypoints = managed::Array<Transform>::New(2);
            for (int32_t k = 0; k < 2; ++k)
            {
                Ref<OrvelEngine::GameObject> point = NewObject("Point");
                point->get_transform()->set_position(Vector3(x + float(i), 0.0f, k == 0 ? -200.0f : 200.0f));
                (*path->waypoints)[k] = point->get_transform();
            }
            (*routes)[i] = path;
        }
        return routes;
    }

    // The controller with its banner, its countdown label and routes of the sample's list sizes, started.
    void StartController()
    {
        Ref<OrvelEngine::GameObject> object = NewObject("SceneEvents", false);
        Ref<OrvelEngine::GameObject> banner = NewObject(SceneEventController::kBannerName);
        banner->get_transform()->set_parent(object->get_transform().Get());
        Ref<OrvelEngine::GameObject> countdown = NewObject(SceneEventController::kCountdownName);
        countdown->get_transform()->set_parent(object->get_transform().Get());
        countdown->AddComponent<UILabel>();
        events = object->AddComponent<SceneEventController>();
        events->leadRoutesA = Routes(1, -40.0f);
        events->routesA = Routes(3, -30.0f);
        events->routesB = Routes(4, -20.0f);
        events->routesC1 = Routes(2, -10.0f);
        events->routesC2 = Routes(3, 0.0f);
        events->routeD = (*Routes(1, 10.0f))[0];
        object->SetActive(true);
        Step(0.01);
        now = 0.0;
    }

    // Frames of the step until the clock has moved by the seconds.
    void Step(double seconds, double frame = 0.05)
    {
        const double until = now + seconds - 1e-6;
        while (now < until)
        {
            RunFrame(frame);
            now += frame;
        }
    }
    // Until the clock reads the time since the last StartController.
    void StepTo(double time) { Step(time - now); }

    Ref<Fish> Tracked(int32_t id)
    {
        Ref<Fish> one;
        fishManager->fish->TryGetValue(id, one);
        return one;
    }
    int32_t EventState() { return GameState::get_Instance()->get_RoomEventState(); }
    std::string CountdownText() { return events->countdownLabel->get_text()->ToUtf8(); }
    bool CountdownShown() { return events->countdownLabel->get_gameObject()->get_activeSelf(); }

    Ref<PoolKit::SpawnPool> fishPool;
    Ref<SceneEventController> events;
    double now = 0.0;
    // The countdown label finds its panel and UI root when it starts, and the root reads the screen.
    pexatest::PexaScreenScope screen{960, 640};
};

TEST_F(SceneEventTest, AnEventShowsItsBannerClearsTheRoomAtTwoSecondsAndSendsFormationAAtSeven)
{
    struct Case
    {
        uint8_t roomKind;
        int32_t leadKind;
        int32_t firstEscortKind;
    };
    for (const Case& c : {Case{0, 13, 1}, Case{2, 15, 2}})
    {
        SCOPED_TRACE("room kind " + std::to_string(c.roomKind));
        GameState::get_Instance()->set_SelectedRoomKind(c.roomKind);
        GameState::get_Instance()->set_RoomEventState(-1);
        s_EventClears = s_EventSounds = 0;
        StartController();
        events->StartEvent(0, 9998);
        EXPECT_TRUE(events->banner->get_activeSelf());
        EXPECT_EQ(s_EventSounds, 1);
        StepTo(0.1);
        EXPECT_LT(events->banner->get_transform()->get_localScale().x, 0.5f) << "the banner grows from nothing";
        StepTo(1.9);
        EXPECT_EQ(s_EventClears, 0);
        StepTo(2.1);
        EXPECT_EQ(s_EventClears, 1);
        StepTo(6.9);
        EXPECT_NE(EventState(), 5);
        EXPECT_EQ(fishManager->fish->get_Count(), 0);
        StepTo(7.1);
        EXPECT_EQ(EventState(), 5);
        // The lead, then the first three escorts: the ids step on from the event value through 9999 to 0.
        ASSERT_NE(Tracked(9998), nullptr);
        EXPECT_EQ(Tracked(9998)->Kind, c.leadKind);
        for (int32_t id : {9999, 0, 1})
        {
            ASSERT_NE(Tracked(id), nullptr) << id;
            EXPECT_EQ(Tracked(id)->Kind, c.firstEscortKind) << id;
        }
        EXPECT_EQ(Tracked(2), nullptr);
        StepTo(7.9);
        EXPECT_FALSE(events->banner->get_activeSelf()) << "shrunk away and reset by name";
        EXPECT_FLOAT_EQ(events->banner->get_transform()->get_localScale().x, 1.0f);
        StepTo(9.3);
        for (int32_t id : {2, 3, 4})
            EXPECT_NE(Tracked(id), nullptr) << id;
        events->EndEvent();
        fishManager->fish->Clear();
        OrvelEngine::Object::DestroyImmediate(events->get_gameObject().Get());
    }
}

TEST_F(SceneEventTest, TheEndDuringFormationBStopsItsSpawnsAndClearsAtOnceLeavingTheBanner)
{
    StartController();
    events->StartEvent(1, 100);
    StepTo(7.1);
    for (int32_t id = 100; id < 104; ++id)
        ASSERT_NE(Tracked(id), nullptr) << id;
    EXPECT_EQ(Tracked(100)->DropCode, 4);
    StepTo(7.3);
    const bool bannerShown = events->banner->get_activeSelf();
    const float bannerScale = events->banner->get_transform()->get_localScale().x;
    const int clears = s_EventClears;
    events->EndEvent();
    EXPECT_EQ(s_EventClears, clears + 1);
    EXPECT_EQ(EventState(), -1);
    EXPECT_EQ(events->banner->get_activeSelf(), bannerShown);
    EXPECT_FLOAT_EQ(events->banner->get_transform()->get_localScale().x, bannerScale);
    for (int i = 0; i < 30; ++i)
    {
        Step(0.5);
        EXPECT_EQ(Tracked(104), nullptr) << "no spawn after the end";
    }
    EXPECT_EQ(s_EventClears, clears + 1);
    EXPECT_EQ(EventState(), -1);
}

TEST_F(SceneEventTest, AnEventOfAnotherKindShowsItsBannerAndPlaysItsSoundOnly)
{
    StartController();
    events->StartEvent(4, 100);
    EXPECT_TRUE(events->banner->get_activeSelf());
    EXPECT_EQ(s_EventSounds, 1);
    StepTo(8.0);
    EXPECT_EQ(s_EventClears, 0);
    EXPECT_EQ(fishManager->fish->get_Count(), 0);
    EXPECT_NE(EventState(), 5);
}

TEST_F(SceneEventTest, AnAnnouncedEventCountsDownInHalfSecondsAndHidesItsLabel)
{
    sampletables::Load();
    const std::string prefix = GameUtil::GetText(SceneEventController::kCountdownText)->ToUtf8();
    EXPECT_EQ(prefix, "Event in ");
    GameState::get_Instance()->set_RoomEventState(-2);
    GameState::get_Instance()->RoomEventSeconds = 3.0f;
    StartController();
    EXPECT_TRUE(CountdownShown());
    std::vector<std::string> shown;
    for (int step = 1; step <= 6; ++step)
    {
        StepTo(0.5 * step + 0.05);
        shown.push_back(CountdownText().substr(prefix.size()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "2", "1", "1", "0", "0"}));
    EXPECT_FALSE(CountdownShown());
    OrvelEngine::Object::DestroyImmediate(events->get_gameObject().Get());

    GameState::get_Instance()->RoomEventSeconds = 10.5f;
    StartController();
    StepTo(0.55);
    EXPECT_EQ(CountdownText(), prefix + "10");
    StepTo(10.45);
    EXPECT_TRUE(CountdownShown());
    StepTo(10.55);
    EXPECT_FALSE(CountdownShown());
    OrvelEngine::Object::DestroyImmediate(events->get_gameObject().Get());

    for (int32_t state : {5, -1})
    {
        GameState::get_Instance()->set_RoomEventState(state);
        StartController();
        EXPECT_FALSE(CountdownShown()) << state;
        OrvelEngine::Object::DestroyImmediate(events->get_gameObject().Get());
    }
    sampletables::Unload();
}

TEST_F(SceneEventTest, AFlippedRoomTurnsTheRoutesOfBCAndDOnly)
{
    TableOrientation::Flipped = true;
    StartController();
    const auto turn = [](WaypointPath* route) {
        return std::fmod(route->get_transform()->get_localEulerAngles().x + 360.0f, 360.0f);
    };
    for (Ref<SceneEventController::Routes> routes : {events->routesB, events->routesC1, events->routesC2})
        for (Ref<WaypointPath> route : *routes)
            EXPECT_NEAR(turn(route.Get()), 300.0f, 0.01f);
    EXPECT_NEAR(turn(events->routeD.Get()), 300.0f, 0.01f);
    for (Ref<SceneEventController::Routes> routes : {events->leadRoutesA, events->routesA})
        for (Ref<WaypointPath> route : *routes)
            EXPECT_NEAR(turn(route.Get()), 0.0f, 0.01f);
}

TEST_F(SceneEventTest, FormationsSetOffAGroupEverySixPointSixSecondsAndDEveryTwoAndAHalf)
{
    StartController();
    // The first id of group 1 once group 0 has spawned all of its fish: A a lead and three escorts three times,
    // B four routes three times, C two first-wave routes and three following ones three times, D a trio.
    struct Case
    {
        char formation;
        double groupSeconds;
        int32_t nextGroupId;
    };
    const Case cases[] = {{'A', 6.6, 10}, {'B', 6.6, 12}, {'C', 6.6, 11}, {'D', 2.5, 3}};
    int32_t base = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.formation));
        switch (c.formation)
        {
        case 'A': events->StartCoroutine(events->CreateFormationA(base)); break;
        case 'B': events->StartCoroutine(events->CreateFormationB(base)); break;
        case 'C': events->StartCoroutine(events->CreateFormationC(base)); break;
        default: events->StartCoroutine(events->CreateFormationD(base)); break;
        }
        const double start = now;
        EXPECT_NE(Tracked(base), nullptr);
        StepTo(start + c.groupSeconds - 0.1);
        EXPECT_EQ(Tracked(base + c.nextGroupId), nullptr);
        StepTo(start + c.groupSeconds + 0.1);
        EXPECT_NE(Tracked(base + c.nextGroupId), nullptr);
        events->StopAllCoroutines();
        base += 1000;
    }
}

TEST_F(SceneEventTest, ARoutineRefusesAResetAndEndsWhenDisposed)
{
    StartController();
    managed::Enumerator countdown = events->CreateCountdown(3.0f);
    EXPECT_TRUE(countdown.Get()->MoveNext());
    EXPECT_THROW(countdown.Get()->Reset(), managed::ManagedException);
    countdown.Get()->Dispose();
    EXPECT_FALSE(countdown.Get()->MoveNext());
}
} // namespace
} // namespace bullettest

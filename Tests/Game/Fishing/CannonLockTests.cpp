// Locks on fish on a small table: which taps lock, the locked shot, switching targets and the release at the
// loopback server, the lock-fire routine's end, the practice table's marks, and the lock line's whole links.
#include <gtest/gtest.h>

#include <string>

#include "Game/Fishing/FishColliderPart.h"
#include "Game/Fishing/LockLine.h"
#include "Game/Fishing/TableNames.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"
#include "Toolkits/UI/UICamera.h"

namespace cannontest
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

namespace
{
constexpr float kFishDepth = 50.0f;

std::string AimLine(int32_t seat, int32_t fish, int32_t flag)
{
    return "expect aim int:7 int:" + std::to_string(seat) + " int:" + std::to_string(fish) +
           " int:" + std::to_string(flag) + "\n";
}

class CannonLockTest : public CannonTest
{
protected:
    void SetUp() override
    {
        CannonTest::SetUp();
        state->ViewRect = OrvelEngine::Rect(0.0f, 0.0f, 640.0f, 360.0f);
        state->StateFlags = 4;
        SetGold(100000, 100000);
        for (int32_t seat = 0; seat < 4; ++seat)
            (*cannons->LockLines)[seat]->AddComponent<LockLine>();
    }

    // A fish with its collider on the fish itself (or on a part child that names it) at x along the view's middle.
    Ref<Fish> AddFish(int32_t id, int32_t kind, float x, bool onPart = false)
    {
        const std::string name = "Fish" + std::to_string(id);
        Ref<OrvelEngine::GameObject> object;
        if (onPart)
        {
            object = NewObject(name.c_str());
            object->get_transform()->set_position(Vector3(x, 0.0f, kFishDepth));
            BoxCollider* box = Box((name + "Part").c_str(), Vector3f(x, 0.0f, kFishDepth), Vector3f(2, 2, 2), false);
            Ref<OrvelEngine::GameObject> part = Wrapper<OrvelEngine::GameObject>(box->GetGameObjectPtr());
            part->get_transform()->set_parent(object->get_transform().Get());
            part->AddComponent<FishColliderPart>()->Owner = object->AddComponent<Fish>();
        }
        else
        {
            BoxCollider* box = Box(name.c_str(), Vector3f(x, 0.0f, kFishDepth), Vector3f(2, 2, 2), false);
            object = Wrapper<OrvelEngine::GameObject>(box->GetGameObjectPtr());
            object->AddComponent<Fish>();
        }
        Ref<Fish> fish = object->GetComponent<Fish>();
        bullettest::SetPlainFishRecord(fish.Get(), id, kind);
        NewObject(TableNames::kFishLockMarker, false)->get_transform()->set_parent(object->get_transform().Get());
        fishManager->fish->Add(id, fish);
        return fish;
    }

    void TapAt(float x, float y)
    {
        UICamera::lastPointerPosition = Vector2(x, y);
        cannons->LockFishAtTouch();
    }

    void TapFish(float worldX)
    {
        const Vector3 screen = cannons->SceneCamera->WorldToScreenPoint(Vector3(worldX, 0.0f, kFishDepth));
        TapAt(screen.x, screen.y);
    }

    bool MarkShown(Fish* fish)
    {
        return fish->get_transform()->Find(ORVEL_STR(TableNames::kFishLockMarker))->get_gameObject()->get_activeSelf();
    }

    Ref<LockLine> Line(int32_t seat)
    {
        return (*cannons->LockLines)[seat]->GetComponent<LockLine>();
    }
};
} // namespace

TEST_F(CannonLockTest, ATapLocksOnlyALockableFishInView)
{
    struct Case
    {
        int32_t kind;
        bool onPart;
        float viewWidth;
        bool locks;
    };
    const Case cases[] = {
        {0, false, 640.0f, false}, {1, false, 640.0f, false}, {18, false, 640.0f, false}, {21, true, 640.0f, false},
        {5, false, 640.0f, true},  {5, true, 640.0f, true},   {5, false, 100.0f, false},  // the fish is right of 100
    };
    int32_t id = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.onPart ? " on a part" : "") + " view " +
                     std::to_string(c.viewWidth));
        state->ViewRect = OrvelEngine::Rect(0.0f, 0.0f, c.viewWidth, 360.0f);
        Ref<Fish> fish = AddFish(id, c.kind, 0.0f, c.onPart);
        RunFrame();
        TapFish(0.0f);
        EXPECT_EQ((*cannons->LockedFishIds)[0], c.locks ? id : -1);
        EXPECT_EQ(cannons->LockActive, c.locks);
        EXPECT_EQ(Line(0)->target.Get(), c.locks ? fish.Get() : nullptr);
        EXPECT_FALSE(MarkShown(fish.Get())) << "online marks follow the server's echo";
        // Next case from no lock: the fish leaves, the routine ends and lets it go.
        fishManager->fish->Remove(id);
        OrvelEngine::Object::DestroyImmediate(fish->get_gameObject().Get());
        RunFrame(0.3);
        EXPECT_FALSE(cannons->LockActive);
        ++id;
    }
}

TEST_F(CannonLockTest, SwitchingReleasesTheOldFishBeforeLockingTheNewAndAnEmptyTapFiresLocked)
{
    ConnectPeer(AimLine(0, 5, 0) + AimLine(0, 5, 1) + AimLine(0, 6, 0) + "expect fire ...\n" + AimLine(0, 6, 1));
    Ref<Fish> first = AddFish(5, 16, 0.0f);
    Ref<Fish> second = AddFish(6, 16, 10.0f);
    RunFrame();
    TapFish(0.0f);
    EXPECT_TRUE(cannons->LockFireRunning);
    TapFish(10.0f);
    EXPECT_EQ((*cannons->LockedFishIds)[0], 6);
    EXPECT_EQ(Line(0)->target.Get(), second.Get());

    // A tap on open water fires one locked shot at the lock when the rate allows, none within it.
    cannons->SinceLastShot = 1.0f;
    TapAt(5.0f, 5.0f);
    TapAt(5.0f, 5.0f);
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_TRUE(LiveBullets()[0]->locked);

    // Lock mode off: the routine's next step releases the fish and clears the lock.
    state->StateFlags = 0;
    RunFrame(0.3);
    EXPECT_FALSE(cannons->LockActive);
    EXPECT_FALSE(cannons->LockFireRunning);
    EXPECT_EQ((*cannons->LockedFishIds)[0], -1);
    FinishPeer();
}

TEST_F(CannonLockTest, TheRoutineFiresAtTheLockWithAutoFireAndRestartsAutoFireAtItsEnd)
{
    AddFish(5, 16, 0.0f);
    RunFrame();
    state->StateFlags = 4 | 2;
    cannons->ShotCost = 10;
    TapFish(0.0f);
    EXPECT_TRUE(cannons->LockFireRunning);
    EXPECT_FALSE(cannons->AutoFireRunning);
    ASSERT_EQ(LiveBullets().size(), 1u) << "the routine's first step fires at the locked fish";
    EXPECT_TRUE(LiveBullets()[0]->locked);
    RunFrame(0.3);
    EXPECT_EQ(LiveBullets().size(), 2u);

    state->StateFlags = 2;
    RunFrame(0.3);
    EXPECT_FALSE(cannons->LockActive);
    EXPECT_TRUE(cannons->AutoFireRunning) << "automatic fire restarts when the lock ends";
}

TEST_F(CannonLockTest, TheNextTargetIsTheBestOtherLockableFish)
{
    AddFish(5, 16, 0.0f)->Multiplier = 50;
    AddFish(6, 16, 10.0f)->Multiplier = 20;
    AddFish(7, 18, -10.0f)->Multiplier = 900;
    RunFrame();
    EXPECT_TRUE(cannons->LockNextFish(5));
    EXPECT_EQ((*cannons->LockedFishIds)[0], 6);
    EXPECT_TRUE(cannons->LockActive);
    EXPECT_TRUE(cannons->LockFireRunning);
    fishManager->fish->Clear();
    EXPECT_FALSE(cannons->LockNextFish(-1));
}

TEST_F(CannonLockTest, ThePracticeTableSendsNothingAndMovesTheMarks)
{
    ConnectPeer("expect-none 300\n");
    StartPracticeTable();
    for (int32_t seat = 0; seat < 4; ++seat)
        if ((*practice->LockLines)[seat]->GetComponent<LockLine>() == nullptr)
            (*practice->LockLines)[seat]->AddComponent<LockLine>();
    Ref<Fish> first = AddFish(5, 18, 0.0f);  // kind 18 locks in practice
    Ref<Fish> second = AddFish(6, 16, 10.0f);
    RunFrame();
    auto tap = [&](float worldX) {
        const Vector3 screen = practice->SceneCamera->WorldToScreenPoint(Vector3(worldX, 0.0f, kFishDepth));
        UICamera::lastPointerPosition = Vector2(screen.x, screen.y);
        practice->LockFishAtTouch();
    };
    tap(0.0f);
    EXPECT_EQ((*practice->LockedFishIds)[0], 5);
    EXPECT_TRUE(MarkShown(first.Get()));
    tap(10.0f);
    EXPECT_EQ((*practice->LockedFishIds)[0], 6);
    EXPECT_FALSE(MarkShown(first.Get()));
    EXPECT_TRUE(MarkShown(second.Get()));
    state->StateFlags = 0;
    RunFrame(0.3);
    EXPECT_FALSE(MarkShown(second.Get()));
    EXPECT_EQ((*practice->LockedFishIds)[0], -1);
    FinishPeer();
}

TEST_F(CannonLockTest, TheLockLineShowsWholeLinksOneShortAndHidesWhenItsFishGoes)
{
    const struct
    {
        float distance;
        float fill;
    } fills[] = {{500.0f, 0.426f}, {-500.0f, 0.426f}, {141.0f, 0.0f}, {142.0f, 0.071f}, {0.0f, 0.0f}};
    for (const auto& f : fills)
        EXPECT_NEAR(LockLine::FillFor(f.distance), f.fill, 1e-4f) << f.distance;
    EXPECT_NEAR(LockLine::FillFor(5000.0f), 4.899f, 1e-3f) << "the sprite clamps, the rule does not";

    Ref<Fish> fish = AddFish(5, 16, 0.0f);
    Ref<LockLine> line = Line(0);
    fishManager->SetLockLine(0, 5, false);
    EXPECT_TRUE(line->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_EQ(line->target.Get(), fish.Get());
    fishManager->fish->Remove(5);
    RunFrame();
    EXPECT_FALSE(line->get_gameObject()->get_activeSelf());
    EXPECT_EQ(line->target.Get(), nullptr);

    fishManager->fish->Add(5, fish);
    fishManager->SetLockLine(0, 5, false);
    line->SetTarget(nullptr);
    EXPECT_FALSE(line->get_gameObject()->get_activeSelf());
    fishManager->SetLockLine(7, 5, false);  // no such seat: nothing
}
} // namespace cannontest

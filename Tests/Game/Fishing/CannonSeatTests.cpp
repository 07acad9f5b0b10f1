// The cannons of the other seats and the seats' guns: shots the server reports (message 5) and scripted shots
// (message 70) replayed, a scripted shot of the local seat sent as text, gun models and their flashes, bad seats and
// gun ids, a seat cleared, and the practice table's shots that stay on the device.
#include <gtest/gtest.h>

#include <string>

#include "Game/Fishing/TableNames.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"
#include "Tests/Support/SampleTables.h"

namespace cannontest
{
using managed::Ref;
using System::String;

namespace
{
Ref<Message5> SeatShot(uint8_t seat, float angle, int32_t mode)
{
    Ref<Message5> record = managed::New<Message5>();
    record->seat = seat;
    record->gold = 777;
    record->value2 = 40;
    Ref<BulletData> shot = managed::New<BulletData>();
    shot->id = 12;
    shot->angle = angle;
    shot->value = -1;
    record->bullets = managed::Array<BulletData>::New(1);
    (*record->bullets)[0] = shot;
    record->bulletCount = 1;
    record->value4 = mode;
    return record;
}

Ref<Message70> ScriptedShot(uint8_t seat, int32_t itemId, const char* text)
{
    Ref<Message70> record = managed::New<Message70>();
    record->value0 = itemId;
    record->value1 = seat;
    record->text = String::New(text);
    return record;
}

int32_t GunModelsUnder(OrvelEngine::Transform* barrel)
{
    int32_t models = 0;
    for (int32_t i = 0; i < barrel->get_childCount(); ++i)
        models += barrel->GetChild(i)->get_name()->EqualsUtf8(TableNames::kGunModel) ? 1 : 0;
    return models;
}
} // namespace

TEST_F(CannonTest, OtherSeatsShotsReplayWithoutSoundGoldOrIds)
{
    ListenForFireSounds();
    SetGold(1000, 1000);
    cannons->OnSeatFired(SeatShot(1, 30.0f, 0).Borrow());
    EXPECT_TRUE(LiveBullets().empty()) << "a seat without a gun ignores its shots";

    cannons->SetSeatGun(1, 1);
    cannons->OnSeatFired(SeatShot(1, 30.0f, 0).Borrow());
    EXPECT_NEAR(Barrel(1)->get_localEulerAngles().z, 30.0f, 0.01f) << "an aimed shot turns the barrel";
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(LiveBullets()[0]->bulletId, -1);
    EXPECT_EQ(LiveBullets()[0]->seat, 1);
    EXPECT_EQ(LiveBullets()[0]->cost, 40);
    EXPECT_FALSE(LiveBullets()[0]->locked);
    ReturnBullets();

    Barrel(1)->set_localEulerAngles(OrvelEngine::Vector3(0.0f, 0.0f, 20.0f));
    cannons->OnSeatFired(SeatShot(1, 30.0f, 1).Borrow());
    EXPECT_NEAR(Barrel(1)->get_localEulerAngles().z, 20.0f, 0.01f) << "a locked shot keeps the barrel";
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(player->Gold, 1000);
    EXPECT_EQ(scene->shownGold, 1000);
    EXPECT_EQ(cannons->NextBulletId, 0);
    EXPECT_FALSE(FireSoundAsked());
}

TEST_F(CannonTest, SeatsOutsideTheTableAndUnknownGunsAreIgnoredWithOneLogLine)
{
    cannons->SetSeatGun(1, 1);
    const size_t before = log.messages.size();
    cannons->OnSeatFired(SeatShot(4, 30.0f, 0).Borrow());
    cannons->OnScriptedShot(ScriptedShot(7, 41, "30,1,60").Borrow());
    cannons->OnScriptedShot(ScriptedShot(1, 7, "30,1,60").Borrow());  // not an item the table fires
    cannons->SetSeatGun(200, 1);
    cannons->SetSeatGun(1, 9);
    cannons->SetSeatLock(5, 3, false);
    cannons->ClearSeat(-1);
    EXPECT_EQ(log.messages.size() - before, 7u);
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_EQ((*scene->seatGunKinds)[1], 1) << "gun 9 has no model: the seat keeps its gun";
}

TEST_F(CannonTest, ScriptedShotsReplayFromTheirTextAndGoOutAsText)
{
    cannons->OnScriptedShot(ScriptedShot(1, 41, "30,1,60").Borrow());
    ASSERT_EQ(LiveBullets().size(), 1u);
    Ref<Bullet> replayed = LiveBullets()[0];
    EXPECT_EQ(replayed->gunId, 41);
    EXPECT_EQ(replayed->seat, 1);
    EXPECT_EQ(replayed->bulletId, -1);
    EXPECT_EQ(replayed->speed, 60.0f);
    ReturnBullets();

    for (const char* text : {"NaN,1,60", "30,Infinity,60", "30,1,1e39", "a,1,60", "30,1"})
    {
        const size_t before = log.messages.size();
        cannons->OnScriptedShot(ScriptedShot(1, 41, text).Borrow());
        EXPECT_TRUE(LiveBullets().empty()) << text;
        EXPECT_EQ(log.messages.size() - before, 1u) << text;
    }

    ConnectPeer("expect cannonText int:42 string:\"0,1,60\"\nexpect-none 200\n");
    cannons->FireScriptedShot(42);
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(LiveBullets()[0]->gunId, 42);
    EXPECT_EQ(LiveBullets()[0]->seat, 0);
    FinishPeer();
}

TEST_F(CannonTest, ASeatGunIsOneModelWithTheFlashesOfItsKind)
{
    auto flashes = [this](int32_t seat) {
        std::string present;
        for (int32_t i = 0; i < 3; ++i)
            present += (*cannons->MuzzleFlashes)[seat * 3 + i] != nullptr ? "x" : "-";
        return present;
    };
    cannons->SetSeatGun(1, 4);
    EXPECT_EQ(flashes(1), "xxx");
    EXPECT_EQ((*scene->seatGunKinds)[1], 4);
    cannons->SetSeatGun(1, 2);
    EXPECT_EQ(flashes(1), "x--");
    cannons->SetSeatGun(1, 2);
    EXPECT_EQ(GunModelsUnder(Barrel(1).Get()), 1);
    EXPECT_NE((*cannons->GunAnimators)[1], nullptr);
    EXPECT_NEAR(Barrel(1)->get_localEulerAngles().z, 0.0f, 0.01f);

    // A special gun on another seat starts no timer; its part is kept for the seat.
    cannons->SetSeatGun(2, 22);
    EXPECT_FALSE(cannons->SpecialTimerRunning);
    Ref<OrvelEngine::GameObject> part;
    EXPECT_TRUE(cannons->SpecialGunParts->TryGetValue(2, part));
    EXPECT_EQ(part->get_name()->ToUtf8(), TableNames::kSpecialGunPart22);

    (*cannons->LockedFishIds)[1] = 5;
    cannons->ClearSeat(1);
    EXPECT_EQ((*cannons->LockedFishIds)[1], -1);
}

TEST_F(CannonTest, AGunInstalledBeforeTheCannonsStartFindsItsBarrelOnce)
{
    Ref<OrvelEngine::Transform> farBarrel = (*cannons->Barrels)[2];
    StartTable(2, false);
    cannons->SetSeatGun(2, 1);  // the table controller's seats come up first
    RunFrame();
    EXPECT_EQ((*cannons->Barrels)[0].Get(), farBarrel.Get()) << "the barrels are exchanged once";
    EXPECT_EQ(GunModelsUnder((*cannons->Barrels)[2].Get()), 1);
}

TEST_F(CannonTest, PracticeShotsStayOnTheDevice)
{
    StartPracticeTable();
    EXPECT_EQ(practice->SeatIndex, 0);
    EXPECT_EQ(practice->ShotCost, 10);
    EXPECT_EQ(practice->MinShotCost, 5);
    SetSeatGunKind(0, 1);
    SetGold(7, 500);
    ASSERT_TRUE(practice->FireAt(false, 0.0f));
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(LiveBullets()[0]->cost, 10) << "no level covered: the practice table's 10";
    EXPECT_EQ(LiveBullets()[0]->gunId, 0);
    EXPECT_EQ(player->Gold, 500);
    EXPECT_EQ(practiceScene->shownGold, 7);
    EXPECT_TRUE(practice->CanFire());
    SetGold(4, 500);
    EXPECT_FALSE(practice->FireAt(false, 0.0f)) << "below the minimum";
}
} // namespace cannontest

namespace cannontest
{
// After a special shot the taps wait for the special gun's end; the server ends it by giving the seat an ordinary
// gun again (its special-end message), which lets the taps fire and tells the server the gun chosen before.
TEST_F(CannonTest, AnOrdinaryGunFromTheServerEndsTheLocalSpecialGunAndTapsFireAgain)
{
    // Gun 1 comes back with its least bet.
    ConnectPeer("expect fire int:7 byte:0 int:0 byte:22 ...\nexpect selectGun int:7 byte:0 byte:1\n"
                "expect fire int:7 byte:0 int:" + std::to_string(FishingSceneController::kGunLeastBets[1]) + " ...\n");
    SetGold(100000, 100000);
    state->SpecialGunId = 22;
    cannons->SetSeatGun(0, 22);
    cannons->OnPlayAreaTap();
    EXPECT_TRUE(cannons->SpecialShotPending);
    cannons->SinceLastShot = 1.0f;
    cannons->OnPlayAreaTap();
    EXPECT_EQ(LiveBullets().size(), 1u) << "held back until the special gun ends";

    cannons->SetSeatGun(1, 0);  // another seat's gun changes nothing here
    EXPECT_TRUE(cannons->SpecialShotPending);
    cannons->SetSeatGun(0, 0);
    EXPECT_FALSE(cannons->SpecialShotPending);
    EXPECT_EQ(state->SpecialGunId, -1);
    EXPECT_EQ((*scene->seatGunKinds)[0], 1) << "the gun chosen before the special one";
    cannons->SinceLastShot = 1.0f;
    cannons->OnPlayAreaTap();
    EXPECT_EQ(LiveBullets().size(), 2u);
    FinishPeer();
}
} // namespace cannontest

namespace cannontest
{
// The bet buttons step through the bet table within the selected gun's reach (its row's base plus its level).
TEST_F(CannonTest, TheBetButtonsStepThroughTheTableWithinTheGunsReach)
{
    // A raise past the reach opens the gun panels, whose upgrade page reads its texts from the tables.
    sampletables::Load();
    struct TablesAfter
    {
        ~TablesAfter() { sampletables::Unload(); }
    } tablesAfter;
    state->GunStates = managed::New<System::Collections::Generic::Dictionary<uint8_t, GunState>>();
    Ref<GunState> gun = managed::New<GunState>();
    gun->GunId = 1;
    state->GunStates->Add(1, gun);
    struct Case
    {
        int32_t level;
        int32_t bet;
        bool raise;
        int32_t after;
    };
    const int32_t* bets = FishingSceneController::kBets;
    const Case cases[] = {
        {11, bets[11], true, bets[11]},  // the last entry: nothing
        {11, bets[4], true, bets[5]},
        {3, bets[7], true, bets[4]},     // above the reach: back to it, one step up
        {3, 7, true, bets[0]},           // off the table: up to the first entry
        {3, 7, false, bets[0]},          // off the table: the first entry
        {3, bets[0], false, bets[0]},
        {3, bets[5], false, bets[4]},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bet) + (c.raise ? " up" : " down"));
        gun->Level = static_cast<uint8_t>(c.level);
        state->MySeat->SetStep(c.bet);
        cannons->ShotCost = c.bet;
        if (c.raise)
            scene->RaiseBet(nullptr);
        else
            scene->LowerBet(nullptr);
        EXPECT_EQ(state->MySeat->get_Step(), c.after);
        EXPECT_EQ(cannons->ShotCost, c.after);
    }
}
} // namespace cannontest

namespace cannontest
{
TEST_F(CannonTest, ThePracticeTableIgnoresOtherTextsOfItsEndMessageAndFlipsOnlyItsAutoFireBit)
{
    state->PracticeResult = 0;
    for (const char* text : {"2", "", "11", " 1"})
    {
        Ref<Message71> record = managed::New<Message71>();
        record->text = System::String::New(text);
        practiceScene->OnMessage71(record.Get());
    }
    practiceScene->OnMessage71(managed::New<Message71>().Get());  // no text at all
    practiceScene->OnMessage71(nullptr);
    EXPECT_EQ(state->PracticeResult, 0);

    state->StateFlags = 4;
    practiceScene->SetAutoFire(true);
    EXPECT_EQ(state->StateFlags, 6);
    practiceScene->SetAutoFire(true);
    EXPECT_EQ(state->StateFlags, 6);
    practiceScene->SetAutoFire(false);
    EXPECT_EQ(state->StateFlags, 4);
}
} // namespace cannontest

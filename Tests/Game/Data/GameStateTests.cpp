// The game state: the play-area test, the timed event's seconds, the countdown thread on a test
// clock, the list lookup, and the records made from the login and room data.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Game/Data/GameState.h"
#include "Game/Net/ClientVersion.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;

namespace
{
std::atomic<int64_t> g_StateTestMonotonicMs{0};
int64_t StateTestMonotonic()
{
    return g_StateTestMonotonicMs.load();
}
System::DateTime g_StateTestNow;
System::DateTime StateTestNow()
{
    return g_StateTestNow;
}

// Waits (real time) until the countdown has turned past the count.
bool WaitForTurns(int64_t turns)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (GameState::CountdownTurns() < turns)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class GameStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        state = managed::New<GameState>();
        GameState::SetClocks(&StateTestMonotonic, &StateTestNow);
    }
    void TearDown() override
    {
        if (state->get_CountdownThread() != nullptr)
        {
            state->InterruptCountdown();
            EXPECT_TRUE(state->get_CountdownThread()->Join(20000));
        }
        GameState::SetClocks(nullptr, nullptr);
        state = nullptr;
    }
    Ref<GameState> state;
};
} // namespace

TEST(GameStatePlayArea, BoundsAreInclusiveAndTheHeightNeverMatters)
{
    struct Case
    {
        float x, y, z;
        bool inside;
    };
    const Case cases[] = {
        {53.34f, 0, 30, true},    {-53.34f, 100, -30, true}, {0, -1e6f, 0, true},
        {53.35f, 0, 0, false},    {-53.35f, 0, 0, false},    {0, 0, 30.01f, false},
        {0, 0, -30.01f, false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(GameState::IsInPlayArea(OrvelEngine::Vector3(item.x, item.y, item.z)), item.inside)
            << item.x << " " << item.y << " " << item.z;
    EXPECT_EQ(GameState::get_ClientVersion(), 40005);
    // The network client announces it without knowing the game: the game registers it at start-up.
    EXPECT_EQ(NetClientVersion::Get(), 40005);
}

TEST_F(GameStateTest, TimedEventSecondsAreWholeAndNeverNegative)
{
    g_StateTestNow = System::DateTime::FromTicks(System::DateTime::UnixEpochTicks);
    const int64_t second = System::TimeSpan::TicksPerSecond;
    state->TimedEventDeadline = g_StateTestNow.AddTicks(29 * second / 10);
    EXPECT_EQ(state->TimedEventSecondsLeft(), 2);
    state->TimedEventDeadline = g_StateTestNow.AddTicks(-5 * second);
    EXPECT_EQ(state->TimedEventSecondsLeft(), 0);
}

TEST_F(GameStateTest, ACountdownReachesZeroAtItsFourthTurnAndStaysThere)
{
    state->SetCountdown(1.2f, 2);
    const int64_t start = GameState::CountdownTurns();
    state->StartCountdown();
    const float expected[] = {1.2f, 0.7f, 0.2f, 0.0f, 0.0f, 0.0f};
    for (int turn = 0; turn < 6; ++turn)
    {
        ASSERT_TRUE(WaitForTurns(start + turn + 1));
        EXPECT_NEAR(state->get_CountdownSeconds(), expected[turn], 1e-4f) << "turn " << turn + 1;
        g_StateTestMonotonicMs += 500;  // the next turn sees half a second pass
    }
    EXPECT_EQ(state->get_CountdownSeconds(), 0.0f);
    EXPECT_EQ(state->get_CountdownStage(), 2);
}

TEST_F(GameStateTest, AnInterruptedCountdownStopsWithinATurnAndAStageChangeIsKept)
{
    state->SetCountdown(100.0f, 0);
    const int64_t start = GameState::CountdownTurns();
    state->StartCountdown();
    ASSERT_TRUE(WaitForTurns(start + 1));
    g_StateTestMonotonicMs += 1000;
    state->SetCountdown(30.0f, 1);  // a stage change between two turns
    ASSERT_TRUE(WaitForTurns(start + 2));
    EXPECT_NEAR(state->get_CountdownSeconds(), 29.0f, 1e-4f) << "the turn subtracts from the new stage";

    const auto before = std::chrono::steady_clock::now();
    state->ResetForLogin();  // interrupts the thread; the reference stays
    ASSERT_NE(state->get_CountdownThread(), nullptr);
    EXPECT_TRUE(state->get_CountdownThread()->Join(20000));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

// The session reset interrupts the thread in its wait: the countdown ends without an unhandled exception.
// A new login stops the running countdown; when its stage is none of the table's it starts no other, and the next
// finished stage (message 18) must start one again instead of taking the stopped thread for a running one.
TEST_F(GameStateTest, AfterAnyLoginTheNextStageMessageRestartsTheCountdown)
{
    state->SetCountdown(100.0f, 0);
    state->StartCountdown();
    Ref<System::Threading::Thread> first = state->get_CountdownThread();
    ASSERT_NE(first, nullptr);
    state->ResetForLogin();
    EXPECT_TRUE(first->Join(20000)) << "the login stops the countdown";
    Ref<SettingEntry> finished = managed::New<SettingEntry>();
    finished->kind = 1;
    finished->value1 = 0;
    state->OnMessage18(finished.Get());
    ASSERT_NE(state->get_CountdownThread(), nullptr);
    EXPECT_NE(state->get_CountdownThread(), first) << "a new countdown thread runs";
    EXPECT_FALSE(state->CountdownStopped());
    EXPECT_EQ(state->get_CountdownStage(), 1);
}

TEST_F(GameStateTest, AThreadInterruptEndsTheCountdownQuietly)
{
    static std::atomic<int> reported{0};
    reported = 0;
    managed::SetUnhandledExceptionHandler([](System::Object*) { reported.fetch_add(1); });
    state->SetCountdown(100.0f, 0);
    const int64_t start = GameState::CountdownTurns();
    state->StartCountdown();
    ASSERT_TRUE(WaitForTurns(start + 1));
    state->get_CountdownThread()->Interrupt();
    EXPECT_TRUE(state->get_CountdownThread()->Join(20000));
    EXPECT_EQ(reported.load(), 0);
    managed::SetUnhandledExceptionHandler(nullptr);
}

TEST_F(GameStateTest, FindListEntryTakesTheLastMatchAndSkipsEmptySlots)
{
    Ref<managed::Array<ListEntry>> entries = state->ListEntries;
    ASSERT_EQ(entries->get_Length(), 14);
    for (int32_t slot : {2, 9})
    {
        Ref<ListEntry> entry = managed::New<ListEntry>();
        entry->key1 = 1;
        entry->key2 = 2;
        entry->value = slot;
        (*entries)[slot] = entry;
    }
    EXPECT_EQ(state->FindListEntry(1, 2)->value, 9);
    Ref<ListEntry> missing = state->FindListEntry(2, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->key1, 0);
}

TEST_F(GameStateTest, RecordsComeFromTheLoginAndRoomData)
{
    Ref<PlayerData> record = managed::New<PlayerData>();
    record->name = System::String::New("Ann");
    record->gold = 1500;
    record->level = 0x1203;
    record->progress = 7;
    record->progressTarget = 9;
    record->tier = 4;
    Ref<managed::Array<int32_t>> counts = managed::Array<int32_t>::New(4);
    Ref<PlayerInfo> local = managed::New<PlayerInfo>(record, counts);
    EXPECT_EQ(local->get_Level(), 3);
    EXPECT_EQ(local->get_Tier(), 4);
    EXPECT_EQ(local->get_Progress(), 7);
    EXPECT_EQ(local->get_ItemCounts().Get(), counts.Get());
    Ref<PlayerInfo> other = PlayerInfo::FromRoomPlayer(record);
    EXPECT_EQ(other->get_Tier(), 0);
    EXPECT_EQ(other->get_ItemCounts()->get_Length(), 4);
    local->SetGold(2000);  // outside both scenes the setter only stores
    EXPECT_EQ(local->get_Gold(), 2000);

    Ref<SeatData> seatRecord = managed::New<SeatData>();
    seatRecord->seat = 2;
    seatRecord->gunId = 6;
    Ref<SeatPlayer> seat = managed::New<SeatPlayer>(seatRecord, 31);
    EXPECT_EQ(seat->get_Step(), 5);
    EXPECT_EQ(seat->GunLevelValue, 5);
    EXPECT_EQ(seat->get_DefaultStep(), 5);
    EXPECT_EQ(seat->get_SeatIndex(), 2);
    EXPECT_EQ(seat->get_GunId(), 6);
    EXPECT_EQ(seat->get_TableId(), 31);
    EXPECT_TRUE(state->get_ChatEnabled());
    EXPECT_EQ(state->get_RoomEventState(), -1);
    EXPECT_EQ(state->get_PendingEntries()->get_Count(), 0);
}

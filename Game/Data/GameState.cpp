#include "Game/Data/GameState.h"

#include <atomic>
#include <chrono>

#include "Game/Data/ConstantTables.h"
#include "Game/Net/ClientVersion.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::DateTime;
using System::Threading::ManualResetEvent;
using System::Threading::Thread;

ORVEL_DEFINE_CLASS(GameState, System::Object, "Assembly-CSharp.dll", "", "GameState")
{
}

namespace
{
std::atomic<GameState::MonotonicClock> g_GameStateMonotonicClock{nullptr};
std::atomic<GameState::WallClock> g_GameStateWallClock{nullptr};
std::atomic<int64_t> g_GameStateCountdownTurns{0};

int64_t GameStateMonotonicNow()
{
    if (auto clock = g_GameStateMonotonicClock.load())
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

DateTime GameStateWallNow()
{
    if (auto clock = g_GameStateWallClock.load())
        return clock();
    return DateTime::get_Now();
}

// The network client announces the game's version; it learns it here, when the game is linked in.
struct GameStateVersionRegistration
{
    GameStateVersionRegistration() { NetClientVersion::Set(GameState::kClientVersion); }
} g_GameStateVersionRegistration;
} // namespace

void GameState::Ctor()
{
    ChatEnabled = true;
    RoomEventState = -1;
    GunStates = managed::New<System::Collections::Generic::Dictionary<uint8_t, GunState>>();
    RoomPlayers = managed::New<System::Collections::Generic::List<PlayerInfo>>();
    RoomSeats = managed::New<System::Collections::Generic::List<SeatPlayer>>();
    LoginFlagsList = managed::New<System::Collections::Generic::List<LoginFlags>>();
    ListEntries = managed::Array<ListEntry>::New(kListEntrySlots);
    PendingEntries = managed::New<System::Collections::Generic::Dictionary<int32_t, System::Object>>();
}

GameState* GameState::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<GameState>();
    return s_Instance;
}

void GameState::SetClocks(MonotonicClock monotonic, WallClock wall)
{
    g_GameStateMonotonicClock = monotonic;
    g_GameStateWallClock = wall;
}

int64_t GameState::CountdownTurns()
{
    return g_GameStateCountdownTurns.load();
}

// ---- Geometry ----

void GameState::InitViewRect()
{
    const int32_t width = ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Screen::get_width()")();
    const int32_t height = ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Screen::get_height()")();
    ViewRect = OrvelEngine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

bool GameState::IsInViewRect(OrvelEngine::Vector3 point)
{
    return point.x >= ViewRect.x && point.x < ViewRect.x + ViewRect.width && point.y >= ViewRect.y &&
           point.y < ViewRect.y + ViewRect.height;
}

bool GameState::IsInPlayArea(OrvelEngine::Vector3 position)
{
    constexpr float halfWidth = 53.34f;
    constexpr float halfDepth = 30.0f;
    if (position.z < -halfDepth)
        return false;
    if (position.x > halfWidth)
        return false;
    if (position.x < -halfWidth)
        return false;
    return position.z <= halfDepth;
}

int32_t GameState::TimedEventSecondsLeft()
{
    const double seconds = (TimedEventDeadline - GameStateWallNow()).get_TotalSeconds();
    const int32_t whole = managed::ConvToInt32(seconds);
    return whole > 0 ? whole : 0;
}

void GameState::OnMessage40(Message40* record)
{
    TimedEventClosed = false;
    managed::NullCheck(record);
    if (record->value0 == -1)
    {
        TimedEventClosed = true;
        TimedEventValue = 0;
    }
    else
    {
        TimedEventValue = record->value0;
    }
    const DateTime now = GameStateWallNow();
    TimedEventDeadline = now;
    if (record->value1 >= 0)
        TimedEventDeadline = now.AddMilliseconds(static_cast<double>(record->value1));
}

// ---- Countdown ----

float GameState::get_CountdownSeconds()
{
    std::lock_guard<std::mutex> guard(countdownLock);
    return CountdownSeconds;
}

int32_t GameState::get_CountdownStage()
{
    std::lock_guard<std::mutex> guard(countdownLock);
    return CountdownStage;
}

void GameState::SetCountdown(float seconds, int32_t stage)
{
    std::lock_guard<std::mutex> guard(countdownLock);
    CountdownSeconds = seconds;
    CountdownStage = stage;
}

void GameState::StartCountdown()
{
    Ref<ManualResetEvent> stop = managed::New<ManualResetEvent>(false);
    Ref<GameState> self(this);
    // The body holds the state (which lives for the run) and its own stop signal only.
    auto holder = std::make_shared<std::pair<Ref<GameState>, Ref<ManualResetEvent>>>(self, stop);
    Ref<Thread> thread = managed::New<Thread>(std::function<void()>([holder]() {
        Ref<GameState> state = std::move(holder->first);
        Ref<ManualResetEvent> signal = std::move(holder->second);
        // A session reset interrupts the thread in its wait: that ends the countdown, it is no failure.
        Ref<System::Object> failure;
        managed::CatchManaged([&] { state->CountdownTick(signal); }, &failure);
        if (failure != nullptr && !managed::Is<System::Threading::ThreadInterruptedException>(failure.Get()))
            managed::ReportUnhandledException(failure);
    }));
    CountdownThread = thread;
    countdownStop = stop;
    thread->Start();
}

void GameState::InterruptCountdown()
{
    if (countdownStop != nullptr)
        countdownStop->Set();
}

void GameState::TakeFinishedStage(int32_t finished)
{
    Ref<managed::Array<int32_t>> stages = GameConstants::get_StageSeconds();
    if (finished == stages->get_Length() - 1)
    {
        if (CountdownThread != nullptr)
            InterruptCountdown();
        CountdownThread = nullptr;
        SetCountdown(-1.0f, get_CountdownStage());
    }
    else
    {
        // A stage outside the table raises the runtime's index error.
        const int32_t next = finished + 1;
        SetCountdown(static_cast<float>((*stages)[next]), next);
        // A countdown told to stop (by a login, whose stage may have started none) is no running one.
        if (CountdownThread == nullptr || CountdownStopped())
            StartCountdown();
    }
}

bool GameState::CountdownStopped()
{
    return countdownStop != nullptr && countdownStop->WaitOne(0);
}

void GameState::CountdownTick(ManualResetEvent* stop)
{
    int64_t previous = GameStateMonotonicNow();
    do
    {
        const int64_t now = GameStateMonotonicNow();
        const float elapsed = static_cast<float>(static_cast<double>(now - previous) / 1000.0);
        previous = now;
        {
            std::lock_guard<std::mutex> guard(countdownLock);
            const float left = CountdownSeconds - elapsed;
            CountdownSeconds = left > 0.0f ? left : 0.0f;
        }
        g_GameStateCountdownTurns.fetch_add(1);
    } while (!stop->WaitOne(kCountdownTickMs));
}

// ---- Resets and lookups ----

void GameState::ResetForLogin()
{
    MyPlayer = nullptr;
    GunStates->Clear();
    LoginValueRow = nullptr;
    LoginPair = nullptr;
    LoginFlagsList->Clear();
    if (CountdownThread != nullptr)
        InterruptCountdown();
}

void GameState::ClearRoom()
{
    StateFlags = 0;
    MySeat = nullptr;
    RoomPlayers->Clear();
    RoomSeats->Clear();
}

Ref<ListEntry> GameState::FindListEntry(int32_t key1, int32_t key2)
{
    Ref<ListEntry> found;
    Ref<managed::Array<ListEntry>> entries = ListEntries;
    for (int32_t i = 0; i < entries->get_Length(); ++i)
    {
        Ref<ListEntry> entry = (*entries)[i];
        if (entry != nullptr && entry->key1 == key1 && entry->key2 == key2)
            found = entry;
    }
    return found != nullptr ? found : managed::New<ListEntry>();
}

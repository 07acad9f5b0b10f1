#pragma once
// GameState: the client's one picture of the running game: the screen it is on, the local player
// and seat, the room's players and seats, the owned guns, the user settings, values of the login
// data, a timed event, a staged countdown ticked by a thread of its own, and the play-area and
// view-rectangle tests of the fishing scene. Main thread only, except the countdown (under its
// lock) and the protocol version read by the connect thread.
#include <cstdint>
#include <mutex>

#include "Game/Data/LoginEntries.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Threading/ManualResetEvent.h"
#include "Platform/Managed/Threads.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class GameState : public System::Object
{
    ORVEL_CLASS(GameState)
public:
    static constexpr int32_t kClientVersion = 40005;
    static constexpr int32_t kListEntrySlots = 14;
    static constexpr int32_t kCountdownTickMs = 500;

    ORVEL_DECLARE_FIELD(CountdownThread, managed::Ref<System::Threading::Thread>);
    ORVEL_DECLARE_FIELD(ViewRect, OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD(RoomSceneSeen, bool);
    ORVEL_DECLARE_FIELD(SpawnsBlocked, bool);
    ORVEL_DECLARE_FIELD(ChatEnabled, bool);
    ORVEL_DECLARE_FIELD(SelectedRoomKind, uint8_t);
    ORVEL_DECLARE_FIELD(SelectedGunId, uint8_t);
    ORVEL_DECLARE_FIELD(SpecialGunId, int32_t);
    ORVEL_DECLARE_FIELD(SceneState, int32_t);
    ORVEL_DECLARE_FIELD(StateFlags, int32_t);
    ORVEL_DECLARE_FIELD(RoomEventState, int32_t);
    ORVEL_DECLARE_FIELD(FishingScene, managed::Ref<FishingSceneController>);
    // The lobby, the open gun panel and the boot object, as behaviours until their classes are here.
    ORVEL_DECLARE_FIELD(LobbyController, managed::Ref<OrvelEngine::MonoBehaviour>);
    ORVEL_DECLARE_FIELD(OpenGunPanel, managed::Ref<OrvelEngine::MonoBehaviour>);
    ORVEL_DECLARE_FIELD(BootObject, managed::Ref<OrvelEngine::MonoBehaviour>);
    ORVEL_DECLARE_FIELD(RoomEventSeconds, float);
    ORVEL_DECLARE_FIELD(LoginIdentity, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(AccountId, int32_t);
    ORVEL_DECLARE_FIELD(DisplayName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(IdentityTag, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(UpgradeHintState, int32_t);
    // What the practice table reported when it ended; the online table's upgrade tip reads it.
    ORVEL_DECLARE_FIELD(PracticeResult, int32_t);
    ORVEL_DECLARE_FIELD(AccountKind, int32_t);
    ORVEL_DECLARE_FIELD(KeepConnectionOnPause, bool);
    ORVEL_DECLARE_FIELD(TimedEventDeadline, System::DateTime);
    ORVEL_DECLARE_FIELD(TimedEventValue, int32_t);
    ORVEL_DECLARE_FIELD(TimedEventClosed, bool);
    ORVEL_DECLARE_FIELD(MyPlayer, managed::Ref<PlayerInfo>);
    ORVEL_DECLARE_FIELD(MySeat, managed::Ref<SeatPlayer>);
    ORVEL_DECLARE_FIELD(Settings, managed::Ref<GameSettings>);
    ORVEL_DECLARE_FIELD(GunStates, managed::Ref<System::Collections::Generic::Dictionary<uint8_t, GunState>>);
    ORVEL_DECLARE_FIELD(RoomPlayers, managed::Ref<System::Collections::Generic::List<PlayerInfo>>);
    ORVEL_DECLARE_FIELD(RoomSeats, managed::Ref<System::Collections::Generic::List<SeatPlayer>>);
    ORVEL_DECLARE_FIELD(LoginValueRow, managed::Ref<ValueRow>);
    ORVEL_DECLARE_FIELD(LoginPair, managed::Ref<IntPair>);
    ORVEL_DECLARE_FIELD(LoginFlagsList, managed::Ref<System::Collections::Generic::List<LoginFlags>>);
    ORVEL_DECLARE_FIELD(CountdownSeconds, float);  // written under countdownLock
    ORVEL_DECLARE_FIELD(CountdownStage, int32_t);
    ORVEL_DECLARE_FIELD(ListEntries, managed::Ref<managed::Array<ListEntry>>);
    ORVEL_DECLARE_FIELD(ClientMode, int32_t);
    ORVEL_DECLARE_FIELD(PendingEntries, managed::Ref<System::Collections::Generic::Dictionary<int32_t, System::Object>>);
    // The running countdown thread's stop signal: set to end that thread at its next turn.
    ORVEL_DECLARE_FIELD_WITH(countdownStop, (.Private()), managed::Ref<System::Threading::ManualResetEvent>);
    ORVEL_UNTRACED(countdownLock, std::mutex);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<GameState>);

    void Ctor();
    static GameState* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    static int32_t get_ClientVersion() { return kClientVersion; }
    ORVEL_EXPOSE(get_ClientVersion);

    managed::Ref<System::Threading::Thread> get_CountdownThread() { return CountdownThread; }
    ORVEL_EXPOSE(get_CountdownThread);
    bool get_RoomSceneSeen() { return RoomSceneSeen; }
    ORVEL_EXPOSE(get_RoomSceneSeen);
    void set_RoomSceneSeen(bool value) { RoomSceneSeen = value; }
    ORVEL_EXPOSE(set_RoomSceneSeen);
    bool get_SpawnsBlocked() { return SpawnsBlocked; }
    ORVEL_EXPOSE(get_SpawnsBlocked);
    bool get_ChatEnabled() { return ChatEnabled; }
    ORVEL_EXPOSE(get_ChatEnabled);
    void set_ChatEnabled(bool value) { ChatEnabled = value; }
    ORVEL_EXPOSE(set_ChatEnabled);
    uint8_t get_SelectedRoomKind() { return SelectedRoomKind; }
    ORVEL_EXPOSE(get_SelectedRoomKind);
    void set_SelectedRoomKind(uint8_t value) { SelectedRoomKind = value; }
    ORVEL_EXPOSE(set_SelectedRoomKind);
    uint8_t get_SelectedGunId() { return SelectedGunId; }
    ORVEL_EXPOSE(get_SelectedGunId);
    void set_SelectedGunId(uint8_t value) { SelectedGunId = value; }
    ORVEL_EXPOSE(set_SelectedGunId);
    int32_t get_SpecialGunId() { return SpecialGunId; }
    ORVEL_EXPOSE(get_SpecialGunId);
    void set_SpecialGunId(int32_t value) { SpecialGunId = value; }
    ORVEL_EXPOSE(set_SpecialGunId);
    int32_t get_SceneState() { return SceneState; }
    ORVEL_EXPOSE(get_SceneState);
    void set_SceneState(int32_t value) { SceneState = value; }
    ORVEL_EXPOSE(set_SceneState);
    int32_t get_StateFlags() { return StateFlags; }
    ORVEL_EXPOSE(get_StateFlags);
    void set_StateFlags(int32_t value) { StateFlags = value; }
    ORVEL_EXPOSE(set_StateFlags);
    int32_t get_RoomEventState() { return RoomEventState; }
    ORVEL_EXPOSE(get_RoomEventState);
    void set_RoomEventState(int32_t value) { RoomEventState = value; }
    ORVEL_EXPOSE(set_RoomEventState);
    managed::Ref<FishingSceneController> get_FishingScene() { return FishingScene; }
    ORVEL_EXPOSE(get_FishingScene);
    void set_FishingScene(FishingSceneController* value) { FishingScene = value; }
    ORVEL_EXPOSE(set_FishingScene);
    managed::Ref<OrvelEngine::MonoBehaviour> get_LobbyController() { return LobbyController; }
    ORVEL_EXPOSE(get_LobbyController);
    void set_LobbyController(OrvelEngine::MonoBehaviour* value) { LobbyController = value; }
    ORVEL_EXPOSE(set_LobbyController);
    void set_OpenGunPanel(OrvelEngine::MonoBehaviour* value) { OpenGunPanel = value; }
    ORVEL_EXPOSE(set_OpenGunPanel);
    managed::Ref<OrvelEngine::MonoBehaviour> get_BootObject() { return BootObject; }
    ORVEL_EXPOSE(get_BootObject);
    void set_BootObject(OrvelEngine::MonoBehaviour* value) { BootObject = value; }
    ORVEL_EXPOSE(set_BootObject);
    float get_RoomEventSeconds() { return RoomEventSeconds; }
    ORVEL_EXPOSE(get_RoomEventSeconds);
    void set_LoginIdentity(System::String* value) { LoginIdentity = value; }
    ORVEL_EXPOSE(set_LoginIdentity);
    int32_t get_AccountId() { return AccountId; }
    ORVEL_EXPOSE(get_AccountId);
    void set_AccountId(int32_t value) { AccountId = value; }
    ORVEL_EXPOSE(set_AccountId);
    managed::Ref<System::String> get_DisplayName() { return DisplayName; }
    ORVEL_EXPOSE(get_DisplayName);
    void set_IdentityTag(System::String* value) { IdentityTag = value; }
    ORVEL_EXPOSE(set_IdentityTag);
    int32_t get_UpgradeHintState() { return UpgradeHintState; }
    ORVEL_EXPOSE(get_UpgradeHintState);
    void set_UpgradeHintState(int32_t value) { UpgradeHintState = value; }
    ORVEL_EXPOSE(set_UpgradeHintState);
    int32_t get_PracticeResult() { return PracticeResult; }
    ORVEL_EXPOSE(get_PracticeResult);
    int32_t get_AccountKind() { return AccountKind; }
    ORVEL_EXPOSE(get_AccountKind);
    bool get_KeepConnectionOnPause() { return KeepConnectionOnPause; }
    ORVEL_EXPOSE(get_KeepConnectionOnPause);
    int32_t get_TimedEventValue() { return TimedEventValue; }
    ORVEL_EXPOSE(get_TimedEventValue);
    bool get_TimedEventClosed() { return TimedEventClosed; }
    ORVEL_EXPOSE(get_TimedEventClosed);
    int32_t get_ClientMode() { return ClientMode; }
    ORVEL_EXPOSE(get_ClientMode);
    managed::Ref<PlayerInfo> get_MyPlayer() { return MyPlayer; }
    ORVEL_EXPOSE(get_MyPlayer);
    managed::Ref<SeatPlayer> get_MySeat() { return MySeat; }
    ORVEL_EXPOSE(get_MySeat);
    managed::Ref<GameSettings> get_Settings() { return Settings; }
    ORVEL_EXPOSE(get_Settings);
    managed::Ref<System::Collections::Generic::Dictionary<uint8_t, GunState>> get_GunStates() { return GunStates; }
    ORVEL_EXPOSE(get_GunStates);
    managed::Ref<System::Collections::Generic::List<PlayerInfo>> get_RoomPlayers() { return RoomPlayers; }
    ORVEL_EXPOSE(get_RoomPlayers);
    managed::Ref<System::Collections::Generic::List<SeatPlayer>> get_RoomSeats() { return RoomSeats; }
    ORVEL_EXPOSE(get_RoomSeats);
    managed::Ref<ValueRow> get_LoginValueRow() { return LoginValueRow; }
    ORVEL_EXPOSE(get_LoginValueRow);
    managed::Ref<IntPair> get_LoginPair() { return LoginPair; }
    ORVEL_EXPOSE(get_LoginPair);
    managed::Ref<System::Collections::Generic::List<LoginFlags>> get_LoginFlagsList() { return LoginFlagsList; }
    ORVEL_EXPOSE(get_LoginFlagsList);
    float get_CountdownSeconds();
    ORVEL_EXPOSE(get_CountdownSeconds);
    int32_t get_CountdownStage();
    ORVEL_EXPOSE(get_CountdownStage);
    managed::Ref<System::Collections::Generic::Dictionary<int32_t, System::Object>> get_PendingEntries() { return PendingEntries; }
    ORVEL_EXPOSE(get_PendingEntries);

    // The screen rectangle, from the engine's screen size.
    void InitViewRect();
    ORVEL_EXPOSE(InitViewRect);
    // Half-open: 0 <= x < width and 0 <= y < height.
    bool IsInViewRect(OrvelEngine::Vector3 point);
    ORVEL_EXPOSE(IsInViewRect);
    // -53.34 <= x <= 53.34 and -30 <= z <= 30; the height is not tested.
    static bool IsInPlayArea(OrvelEngine::Vector3 position);
    ORVEL_EXPOSE(IsInPlayArea);
    // Whole seconds to the timed event's deadline, 0 once it has passed.
    int32_t TimedEventSecondsLeft();
    ORVEL_EXPOSE(TimedEventSecondsLeft);

    // Sets a countdown stage; never lost to a tick computed from the previous value.
    void SetCountdown(float seconds, int32_t stage);
    ORVEL_EXPOSE(SetCountdown);
    // A new countdown thread; an older one is left alone.
    void StartCountdown();
    ORVEL_EXPOSE(StartCountdown);
    // Asks the current countdown thread to stop; it ends within one turn. The reference stays.
    void InterruptCountdown();
    ORVEL_EXPOSE(InterruptCountdown);
    // Whether the last countdown started has been told to stop.
    bool CountdownStopped();
    // A stage the server says has finished: the next one counts down (a new thread when none runs), the last
    // one ends the countdown. A stage outside the table raises the runtime's index error.
    void TakeFinishedStage(int32_t finished);
    void ResetForLogin();
    ORVEL_EXPOSE(ResetForLogin);
    void ClearRoom();
    ORVEL_EXPOSE(ClearRoom);
    // The last slot of ListEntries with both keys, or a new empty entry.
    managed::Ref<ListEntry> FindListEntry(int32_t key1, int32_t key2);
    ORVEL_EXPOSE(FindListEntry);

    // Test clocks: a monotonic clock in milliseconds for the countdown, the local time for the
    // timed event. Null restores the real ones.
    using MonotonicClock = int64_t (*)();
    using WallClock = System::DateTime (*)();
    static void SetClocks(MonotonicClock monotonic, WallClock wall);
    // Countdown turns since the process started (for tests and diagnostics).
    static int64_t CountdownTurns();

private:
    void CountdownTick(System::Threading::ManualResetEvent* stop);

public:
    // The server messages the game state takes (declared; their behaviour comes with the models).
    ORVEL_DECLARE_METHOD(OnLoginData, void(Message1* record));
    ORVEL_DECLARE_METHOD(OnMessage2, void(Message2* record));
    ORVEL_DECLARE_METHOD(OnMessage18, void(SettingEntry* entry));
    ORVEL_DECLARE_METHOD(OnMessage20, void(Message20* record));
    ORVEL_DECLARE_METHOD(OnMessage21, void(Message21* record));
    ORVEL_DECLARE_METHOD(OnMessage31, void(int32_t value));
    ORVEL_DECLARE_METHOD(OnMessage32, void(System::String* name, int32_t profileChoice, System::String* accountName));
    ORVEL_DECLARE_METHOD(OnMessage33, void(int64_t amount));
    ORVEL_DECLARE_METHOD(OnMessage34, void(int64_t amount));
    ORVEL_DECLARE_METHOD(OnMessage35, void(int64_t amount));
    ORVEL_DECLARE_METHOD(OnMessage36, void(System::String* accountName, int32_t value1));
    ORVEL_DECLARE_METHOD(OnMessage37, void());
    ORVEL_DECLARE_METHOD(OnMessage40, void(Message40* record));
    ORVEL_DECLARE_METHOD(OnMessage42, void(Message42* record, System::String* text));
    ORVEL_DECLARE_METHOD(OnMessage43, void(Message43* record));
    ORVEL_DECLARE_METHOD(OnMessage44, void(Message43* record));
    ORVEL_DECLARE_METHOD(OnMessage45, void(Message45* record));
    ORVEL_DECLARE_METHOD(OnVersionCheck, void(int32_t version));
    ORVEL_DECLARE_METHOD(OnSeatsUpdate, void(managed::Array<FishHit>* hits, int64_t value, int32_t seat));
};

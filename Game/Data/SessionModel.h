#pragma once
// SessionModel: the client's reaction to its server connection and to the server's result codes. A status
// or code, read against the screen the client is on, becomes nothing, a text in the message box (whose
// kind decides what its OK button does next), or the network notice. It also runs the weak-network
// watchdog: the app root's routine that opens the notice unless a heartbeat reply restarts it first.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class SessionModel : public Singleton<SessionModel>
{
    ORVEL_CLASS(SessionModel)
public:
    // Connection statuses, posted by the network client under message code 0.
    static constexpr int32_t kConnected = 0;
    static constexpr int32_t kLost = 2;
    static constexpr int32_t kHeartbeatReply = 3;
    static constexpr int32_t kRefused = 4;
    static constexpr int32_t kClosed = 5;
    // The texts of the network problems 3, 4 and 5.
    static constexpr int32_t kLostText = 1505;
    static constexpr int32_t kRefusedText = 1506;
    static constexpr int32_t kClosedText = 1507;

    // Set by the scene root's session reset, cleared by every connect; the boot object reads it.
    ORVEL_DECLARE_FIELD(IsRestart, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnConnectionStatus, void(int32_t status, System::String* text));
    // 0 hide the notice and enable input, 1 hide it and restart the watchdog, 2 stop the watchdog, open
    // the notice and disable input, 3 to 5 the texts 1505 to 1507 in the box with the kind.
    ORVEL_DECLARE_METHOD(ShowNetworkProblem, void(int32_t code, int32_t kind));
    // The input component of the UI root's panel container: off while the notice is up.
    ORVEL_DECLARE_STATIC_METHOD(SetUIInputEnabled, void(bool enabled));
    ORVEL_DECLARE_STATIC_METHOD(OnResultCode, void(int32_t code));
    ORVEL_DECLARE_STATIC_METHOD(ShowResultText, void(int32_t code));
    ORVEL_DECLARE_STATIC_METHOD(ShowLobbyResultText, void(int32_t code));
    ORVEL_DECLARE_METHOD(set_IsRestart, void(bool value));
    bool get_IsRestart() { return IsRestart; }
    ORVEL_EXPOSE(get_IsRestart);

private:
    // The kind of the message box for a connection problem on the current screen; -1 shows nothing.
    static int32_t ProblemKindForScene(int32_t sceneState);
};

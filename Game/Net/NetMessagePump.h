#pragma once
// NetMessagePump: the main-thread end of the game server connection. Once a frame it takes at most
// ten inbound messages off the current queue, in arrival order, and routes each by its code to the
// game state, a model, a scene or a panel. It forwards the application's pause to the connection,
// drops fish spawns for 1.5 seconds after a resume, closes the connection at quit, and logs in with
// the device identity. It lives on an object kept across level loads, for the whole run.
#include <cstdint>

#include "Game/Data/GameState.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/InboundMessage.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/Coroutine.h"

class NetMessagePump : public MonoSingleton<NetMessagePump>
{
    ORVEL_CLASS(NetMessagePump)
public:
    static constexpr int32_t kMessagesPerFrame = 10;
    static constexpr float kResumeGuardSeconds = 1.5f;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.Private()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(frameBudget, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(currentMessage, (.Private()), managed::Ref<InboundMessage>);
    ORVEL_DECLARE_FIELD_WITH(resumeGuard, (.Private()), bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnApplicationPause, void(bool paused));
    ORVEL_DECLARE_METHOD(OnApplicationQuit, void());

    // Routes one message; a message the route cannot read raises (the message is then lost).
    void HandleMessage(InboundMessage* message);
    ORVEL_EXPOSE(HandleMessage);
    // Connects with the device identity as the token, to the next server of the list.
    // NullReferenceException without a live pump.
    static void LoginWithDeviceId();
    ORVEL_EXPOSE(LoginWithDeviceId);
    managed::Ref<System::String> GetDeviceId();
    ORVEL_EXPOSE(GetDeviceId);
    // Waits 1.5 seconds, then lifts the spawn guard.
    ORVEL_DECLARE_METHOD(CreateResumeRoutine, managed::Enumerator());
    // Waits 1 second, then closes the connection. Nothing starts it.
    ORVEL_DECLARE_METHOD(CreateCloseRoutine, managed::Enumerator());
    static void LogMarker();
    ORVEL_EXPOSE(LogMarker);

    bool get_ResumeGuard() { return resumeGuard; }
    int32_t get_FrameBudget() { return frameBudget; }

private:
    // Code 61 also shows its notice (value0, value1) in the fishing scene.
    void RouteLocalGold(int64_t gold, Message61* notice = nullptr);
    bool InFishingScene();
    bool LobbyPresent();
    // The routes to the fishing scene, its cannons, fish and reward effect; false for another code.
    bool RouteScene(int32_t code, InboundMessage* message);
    void RouteSeatTaken(InboundMessage* message);
    void RouteLocalCatch(InboundMessage* message);
    void RouteOtherCatch(InboundMessage* message);
    void RouteSeatValue(InboundMessage* message);
    // The routes to the models and panels; false for another code.
    bool RouteModels(int32_t code, InboundMessage* message);
    bool RoutePanels(int32_t code, InboundMessage* message);
    void RouteResult(InboundMessage* message);
    void RoutePlayerValue(InboundMessage* message);
    void RouteFishSpawn(InboundMessage* message);
    void RouteVersions(InboundMessage* message);
    void RouteDefault(int32_t code);
};

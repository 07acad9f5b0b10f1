#pragma once
// AppRoot: the one behaviour of the game that lives for the whole run, on a game object with a
// fixed name, found or created on first use and kept across level loads. It prepares the tables and
// atlases once, clears the models when the session is reset, keeps the values the server sends at
// login, runs two small timed routines, converts between UI and world points, and receives the
// outside clients' callbacks for the channel manager.
#include <cstdint>

#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class AppRoot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AppRoot)
public:
    static constexpr char kObjectName[] = "AppRoot";
    // The routine's own name: the session model starts and stops it by this name.
    static constexpr char kNetworkPanelRoutine[] = "OpenNetworkPanelLater";
    static constexpr char kRequestKeyFormat[] = "yyyyMMddHHmmss";
    static constexpr char kDurationSeparator[] = ":";
    static constexpr float kRequestTimeoutSeconds = 180.0f;
    static constexpr float kNetworkPanelDelaySeconds = 10.0f;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AppRoot>);
    ORVEL_DECLARE_FIELD(Initialized, bool);
    ORVEL_DECLARE_FIELD(RewardCycleIndex, int32_t);
    ORVEL_DECLARE_FIELD(LocalVersionA, int32_t);
    ORVEL_DECLARE_FIELD(LocalVersionB, int32_t);
    ORVEL_DECLARE_FIELD(ServerVersionA, int32_t);
    ORVEL_DECLARE_FIELD(ServerVersionB, int32_t);
    ORVEL_DECLARE_FIELD(PageArgs, managed::Ref<System::String>);

    void Ctor();
    // The root behaviour: the cached one while its object lives, else the one on the object of the
    // root's name, else a new object of that name (kept across level loads) with a new root.
    static AppRoot* get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // Once per root: the config tables, then the atlases.
    ORVEL_DECLARE_METHOD(Init, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // Clears the page arguments and the per-feature models (the session model keeps its state).
    ORVEL_DECLARE_METHOD(ResetAllModels, void());
    // The models, then the session: back to the boot level.
    ORVEL_DECLARE_METHOD(ResetAndReturn, void());
    // Waits, then opens the network-problem panel.
    ORVEL_DECLARE_METHOD(OpenNetworkPanelLater, managed::Enumerator());
    // The timeout of a request's waiting panel.
    static float ResetTimer() { return kRequestTimeoutSeconds; }
    ORVEL_EXPOSE(ResetTimer);
    ORVEL_DECLARE_STATIC_METHOD(IsClientModeZero, bool());

    int32_t get_RewardCycleIndex() { return RewardCycleIndex; }
    ORVEL_EXPOSE(get_RewardCycleIndex);
    void set_RewardCycleIndex(int32_t value) { RewardCycleIndex = value; }
    ORVEL_EXPOSE(set_RewardCycleIndex);
    void set_VersionA(int32_t value) { ServerVersionA = value; }
    ORVEL_EXPOSE(set_VersionA);
    void set_VersionB(int32_t value) { ServerVersionB = value; }
    ORVEL_EXPOSE(set_VersionB);
    bool IsBehindVersionA() { return LocalVersionA < ServerVersionA; }
    ORVEL_EXPOSE(IsBehindVersionA);
    bool IsBehindVersionB() { return LocalVersionB < ServerVersionB; }
    ORVEL_EXPOSE(IsBehindVersionB);
    managed::Ref<System::String> get_PageArgs() { return PageArgs; }
    ORVEL_EXPOSE(get_PageArgs);
    void set_PageArgs(System::String* value) { PageArgs = value; }
    ORVEL_EXPOSE(set_PageArgs);

    // The world point under a UI object (UI camera -> viewport -> main camera), and back.
    ORVEL_DECLARE_STATIC_METHOD(UIToWorld, OrvelEngine::Vector3(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_STATIC_METHOD(WorldToUI, OrvelEngine::Vector3(OrvelEngine::GameObject* target));
    // "h:mm:ss".
    ORVEL_DECLARE_METHOD(FormatDuration, managed::Ref<System::String>(int32_t seconds));
    // The local time and a number from 1000 to 9998, for the channel adapters' pending entries.
    ORVEL_DECLARE_STATIC_METHOD(NewRequestKey, managed::Ref<System::String>());

    // The outside clients' callbacks, by name through the native message queue (the social
    // client's response takes four values); all go to the channel manager.
    ORVEL_DECLARE_METHOD(OnClientReady, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnSignInResult, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnSocialResponse, void(int32_t requestId, int32_t state, int32_t platform,
                                                System::Collections::Hashtable* result));
    ORVEL_DECLARE_METHOD(OnPaymentResult, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnPaymentCancelled, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnPaymentFailed, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnSignInResultAlt, void(System::String* text));

    // Waits the seconds, then deactivates the target when it still exists. Run on the root, so it
    // outlives the level that started it.
    ORVEL_DECLARE_METHOD(HideAfter, managed::Enumerator(managed::Ref<OrvelEngine::GameObject> target, float seconds));
    // Destroys the game object of that name when there is one.
    ORVEL_DECLARE_STATIC_METHOD(DestroyNamed, void(System::String* name));
};

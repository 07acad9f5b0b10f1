#pragma once
// SceneEventController: the fishing scene's scripted fish events. An announced event shows the banner, clears the
// room, lets the banner shrink away and sends a formation of fish, group after group, along the scene's routes;
// the end stops it all and clears the room again. While a timed event is only announced, a countdown label runs.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Waypoints/WaypointPath.h"

class FishManager;
class GameState;
class UILabel;

// The scene's one SceneEventController is MonoSingleton<SceneEventController>::Instance, null outside its scene.
class SceneEventController : public MonoSingleton<SceneEventController>
{
    ORVEL_CLASS(SceneEventController)
public:
    using Routes = managed::Array<WaypointKit::WaypointPath>;
    using Kinds = managed::Array<int32_t>;
    using KindTable = managed::Array<Kinds>;

    // The children the controller binds at its start, and the method the banner's shrink tween calls by name.
    static constexpr char kBannerName[] = "EventBanner";
    static constexpr char kCountdownName[] = "EventCountdown";
    static constexpr char kResetBannerMethod[] = "ResetBanner";
    static constexpr int32_t kCountdownText = 4017;
    static constexpr int32_t kEventSound = 15;
    static constexpr int32_t kEventPhase = 5;
    static constexpr int32_t kNoEvent = -1;
    static constexpr int32_t kAnnounced = -2;
    // The flipped view turns the routes of formations B, C and D about x to this angle.
    static constexpr float kFlippedRouteAngle = -60.0f;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(fishManager, (.NotSerialized()), managed::Ref<FishManager>);
    ORVEL_DECLARE_FIELD_WITH(variant, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(countdownLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(banner, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(leadRoutesA, managed::Ref<Routes>);
    ORVEL_DECLARE_FIELD(routesA, managed::Ref<Routes>);
    ORVEL_DECLARE_FIELD_WITH(kindsA, (.NotSerialized()), managed::Ref<KindTable>);
    ORVEL_DECLARE_FIELD_WITH(leadKindsA, (.NotSerialized()), managed::Ref<Kinds>);
    ORVEL_DECLARE_FIELD(routesB, managed::Ref<Routes>);
    ORVEL_DECLARE_FIELD_WITH(kindsB, (.NotSerialized()), managed::Ref<KindTable>);
    ORVEL_DECLARE_FIELD(routesC1, managed::Ref<Routes>);
    ORVEL_DECLARE_FIELD(routesC2, managed::Ref<Routes>);
    ORVEL_DECLARE_FIELD_WITH(kindsC, (.NotSerialized()), managed::Ref<KindTable>);
    ORVEL_DECLARE_FIELD(routeD, managed::Ref<WaypointKit::WaypointPath>);
    ORVEL_DECLARE_FIELD_WITH(kindsD, (.NotSerialized()), managed::Ref<KindTable>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(StartEvent, void(uint8_t kind, int32_t value));
    ORVEL_DECLARE_METHOD(EndEvent, void());
    ORVEL_DECLARE_METHOD(ResetBanner, void());

    // The routines, not started: the controller starts them on itself.
    ORVEL_DECLARE_METHOD(CreateCountdown, managed::Enumerator(float seconds));
    ORVEL_DECLARE_METHOD(CreateTransition, managed::Enumerator(bool withBanner));
    ORVEL_DECLARE_METHOD(CreateLauncherA, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateLauncherB, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateLauncherC, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateLauncherD, managed::Enumerator(int32_t value));
    // The event value is each formation's fish id counter: the ids step on across the whole formation.
    ORVEL_DECLARE_METHOD(CreateFormationA, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateFormationB, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateFormationC, managed::Enumerator(int32_t value));
    ORVEL_DECLARE_METHOD(CreateFormationD, managed::Enumerator(int32_t value));

private:
    managed::Enumerator Launch(int32_t value, char formation);
    // Group after group of the row's kinds: a lead wave on its routes when it has one (of the lead kind, or of the
    // group's kind when that is negative), then three waves on the routes, 2.2 s apart.
    managed::Enumerator Waves(int32_t value, char formation, managed::Ref<KindTable> table, bool hasLead,
                              managed::Ref<Routes> leadRoutes,
                              int32_t leadKind, int32_t leadSpecialKind, managed::Ref<Routes> routes, int32_t group,
                              int32_t dropCode);
    managed::Ref<Kinds> Row(KindTable* table);
    void ShowCountdown(float secondsLeft);
};

#include "Game/Net/SceneEventController.h"

#include <initializer_list>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableOrientation.h"
#include "Game/Net/MainRoadTrace.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::Vector3;
using HashTweenKit::HashTween;

ORVEL_DEFINE_CLASS(SceneEventController, MonoSingleton<SceneEventController>, "Assembly-CSharp.dll", "", "SceneEventController")
{
}

namespace
{
namespace keys = HashTweenTexts;
constexpr float kEventBannerSeconds = 0.7f;
constexpr float kEventClearAfter = 2.0f;
constexpr float kEventFormationAfter = 5.0f;
constexpr float kEventCountdownStep = 0.5f;
constexpr float kEventEscortStep = 2.2f;
constexpr float kEventGroupStepD = 2.5f;
constexpr int32_t kEventEscortsPerGroup = 3;
constexpr int32_t kEventSeatGroupA = 0, kEventSeatGroupB = 1, kEventSeatGroupC = 2;
constexpr int32_t kEventNoOption = -1;
constexpr int32_t kEventDropCodeB = 4;
constexpr int32_t kEventSpecialKindC = 23;

// The formations' fish kinds, one row per room variant (0: the first room kind, 1: the others).
Ref<SceneEventController::KindTable> EventKindTable(std::initializer_list<int32_t> first, std::initializer_list<int32_t> second)
{
    Ref<SceneEventController::KindTable> table = SceneEventController::KindTable::New(2);
    int32_t row = 0;
    for (const std::initializer_list<int32_t>& kinds : {first, second})
    {
        Ref<SceneEventController::Kinds> entries = SceneEventController::Kinds::New(static_cast<int32_t>(kinds.size()));
        int32_t i = 0;
        for (int32_t kind : kinds)
            (*entries)[i++] = kind;
        (*table)[row++] = entries;
    }
    return table;
}

Ref<HashTween::Hashtable> EventBannerTween(Vector3 scale)
{
    return RewardTweens::Args({{keys::kScale, managed::Box(scale)},
                               {keys::kDuration, managed::Box(kEventBannerSeconds)},
                               {keys::kEasing, managed::Box(HashTweenKit::EaseType::SineOut)}});
}
} // namespace

void SceneEventController::Ctor()
{
    gameState = GameState::get_Instance();
    kindsA = EventKindTable({1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 6, 7, 8, 9, 10});
    leadKindsA = Kinds::New(2);
    (*leadKindsA)[0] = 13;
    (*leadKindsA)[1] = 15;
    kindsB = EventKindTable({3, 4, 5, 6, 7, 8, 9, 10}, {4, 5, 6, 8, 9, 10, 11});
    kindsC = EventKindTable({0, 1, 2, 3, 4, 6}, {1, 2, 3, 4, 6, 7, 8});
    kindsD = EventKindTable({1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14});
    MonoSingleton<SceneEventController>::Ctor();
}

void SceneEventController::Awake()
{
    MonoSingleton<SceneEventController>::Awake();
}

void SceneEventController::Start()
{
    fishManager = FishManager::Instance;
    // The flipped view sees the table from the far side: the routes of B, C and D lean the other way. A's stay.
    if (TableOrientation::Flipped)
    {
        for (Ref<Routes> routes : {routesB, routesC1, routesC2})
            for (Ref<WaypointKit::WaypointPath> route : *managed::NullCheck(routes.Get()))
            {
                Ref<OrvelEngine::Transform> turned = managed::NullCheck(route.Get())->get_transform();
                const Vector3 euler = turned->get_localEulerAngles();
                turned->set_localEulerAngles(Vector3(kFlippedRouteAngle, euler.y, euler.z));
            }
        Ref<OrvelEngine::Transform> turned = managed::NullCheck(routeD.Get())->get_transform();
        const Vector3 euler = turned->get_localEulerAngles();
        turned->set_localEulerAngles(Vector3(kFlippedRouteAngle, euler.y, euler.z));
    }
    variant = gameState->get_SelectedRoomKind() != 0 ? 1 : 0;
    banner = managed::NullCheck(get_transform()->Find(ORVEL_STR(kBannerName)).Get())->get_gameObject();
    banner->SetActive(false);
    countdownLabel =
        managed::NullCheck(get_transform()->Find(ORVEL_STR(kCountdownName)).Get())->GetComponent<UILabel>();
    Ref<OrvelEngine::GameObject> countdown = managed::NullCheck(countdownLabel.Get())->get_gameObject();
    if (gameState->get_RoomEventState() == kAnnounced)
    {
        countdown->SetActive(true);
        StartCoroutine(CreateCountdown(gameState->get_RoomEventSeconds()));
    }
    else
    {
        countdown->SetActive(false);
    }
}

void SceneEventController::StartEvent(uint8_t kind, int32_t value)
{
    MainRoadTrace::SceneEventStarted(kind);
    managed::NullCheck(SoundManager::Instance.Get())->PlayEffect(kEventSound, 1.0f);
    managed::NullCheck(banner.Get())->SetActive(true);
    HashTween::ScaleFrom(banner.Get(), EventBannerTween(Vector3(0.0f, 0.0f, 0.0f)).Get());
    switch (kind)
    {
    case 0: StartCoroutine(CreateLauncherA(value)); break;
    case 1: StartCoroutine(CreateLauncherB(value)); break;
    case 2: StartCoroutine(CreateLauncherC(value)); break;
    case 3: StartCoroutine(CreateLauncherD(value)); break;
    default: break;
    }
}

void SceneEventController::EndEvent()
{
    Ref<SceneEventController> keep(this);
    if (Ref<UILabel> label = countdownLabel; label != nullptr && label->get_gameObject()->get_activeSelf())
        label->get_gameObject()->SetActive(false);
    gameState->set_RoomEventState(kNoEvent);
    StopAllCoroutines();
    MainRoadTrace::SceneEventEnded();
    StartCoroutine(CreateTransition(false));
}

void SceneEventController::ResetBanner()
{
    managed::NullCheck(banner.Get())->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    banner->SetActive(false);
}

void SceneEventController::ShowCountdown(float secondsLeft)
{
    Ref<System::String> text = System::String::Concat(
        GameUtil::GetText(kCountdownText).Get(),
        System::String::New(std::to_string(managed::ConvToInt32(secondsLeft))).Get());
    managed::NullCheck(countdownLabel.Get())->set_text(text.Get());
    if (MainRoadTrace::IsOn())
        MainRoadTrace::SceneEventCountdown(text->ToUtf8().c_str());
}

managed::Enumerator SceneEventController::CreateCountdown(float seconds)
{
    float left = seconds;
    while (left > 0.0f)
    {
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kEventCountdownStep);
        left -= kEventCountdownStep;
        ShowCountdown(left);
    }
    managed::NullCheck(countdownLabel.Get())->get_gameObject()->SetActive(false);
}

managed::Enumerator SceneEventController::CreateTransition(bool withBanner)
{
    if (withBanner)
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kEventClearAfter);
    managed::NullCheck(fishManager.Get())->ClearForWave();
    MainRoadTrace::SceneEventRoomCleared();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kEventFormationAfter);
    if (!withBanner)
        co_return;
    Ref<HashTween::Hashtable> shrink = RewardTweens::Args(
        {{keys::kScale, managed::Box(Vector3(0.0f, 0.0f, 0.0f))},
         {keys::kDuration, managed::Box(kEventBannerSeconds)},
         {keys::kEasing, managed::Box(HashTweenKit::EaseType::SineOut)},
         {keys::kCompleteMessage, ORVEL_STR(kResetBannerMethod)},
         {keys::kCompleteMessageTarget, get_gameObject()}});
    HashTween::ScaleTo(managed::NullCheck(banner.Get()), shrink.Get());
    gameState->set_RoomEventState(kEventPhase);
}

managed::Enumerator SceneEventController::Launch(int32_t value, char formation)
{
    co_yield StartCoroutine(CreateTransition(true));
    switch (formation)
    {
    case 'A': StartCoroutine(CreateFormationA(value)); break;
    case 'B': StartCoroutine(CreateFormationB(value)); break;
    case 'C': StartCoroutine(CreateFormationC(value)); break;
    default: StartCoroutine(CreateFormationD(value)); break;
    }
}

managed::Enumerator SceneEventController::CreateLauncherA(int32_t value)
{
    return Launch(value, 'A');
}

managed::Enumerator SceneEventController::CreateLauncherB(int32_t value)
{
    return Launch(value, 'B');
}

managed::Enumerator SceneEventController::CreateLauncherC(int32_t value)
{
    return Launch(value, 'C');
}

managed::Enumerator SceneEventController::CreateLauncherD(int32_t value)
{
    return Launch(value, 'D');
}

Ref<SceneEventController::Kinds> SceneEventController::Row(KindTable* table)
{
    return (*managed::NullCheck(table))[variant];
}

managed::Enumerator SceneEventController::Waves(int32_t value, char formation, Ref<KindTable> table, bool hasLead,
                                               Ref<Routes> leadRoutes, int32_t leadKind, int32_t leadSpecialKind,
                                               Ref<Routes> routes, int32_t group, int32_t dropCode)
{
    int32_t ids = value;
    Ref<Kinds> kinds = Row(table.Get());
    const int32_t groups = managed::NullCheck(kinds.Get())->get_Length();
    for (int32_t g = 0; g < groups; ++g)
    {
        MainRoadTrace::SceneEventGroup(formation, g);
        // A's lead is of its one lead kind, C's first wave of the group's kind; B has none.
        if (hasLead)
            managed::NullCheck(fishManager.Get())
                ->SpawnScripted(group, leadRoutes.Get(), leadKind < 0 ? (*kinds)[g] : leadKind, ids, kEventNoOption,
                                leadSpecialKind);
        for (int32_t wave = 0; wave < kEventEscortsPerGroup; ++wave)
        {
            managed::NullCheck(fishManager.Get())->SpawnScripted(group, routes.Get(), (*kinds)[g], ids, dropCode, kEventNoOption);
            co_yield managed::New<OrvelEngine::WaitForSeconds>(kEventEscortStep);
        }
    }
}

managed::Enumerator SceneEventController::CreateFormationA(int32_t value)
{
    const int32_t lead = (*managed::NullCheck(leadKindsA.Get()))[variant];
    return Waves(value, 'A', kindsA, true, leadRoutesA, lead, kEventNoOption, routesA, kEventSeatGroupA, kEventNoOption);
}

managed::Enumerator SceneEventController::CreateFormationB(int32_t value)
{
    return Waves(value, 'B', kindsB, false, nullptr, kEventNoOption, kEventNoOption, routesB, kEventSeatGroupB, kEventDropCodeB);
}

managed::Enumerator SceneEventController::CreateFormationC(int32_t value)
{
    return Waves(value, 'C', kindsC, true, routesC1, kEventNoOption, kEventSpecialKindC, routesC2, kEventSeatGroupC,
                 kEventNoOption);
}

managed::Enumerator SceneEventController::CreateFormationD(int32_t value)
{
    int32_t ids = value;
    Ref<Kinds> kinds = Row(kindsD.Get());
    const int32_t groups = managed::NullCheck(kinds.Get())->get_Length();
    for (int32_t group = 0; group < groups; ++group)
    {
        MainRoadTrace::SceneEventGroup('D', group);
        managed::NullCheck(fishManager.Get())->SpawnScripted2(routeD.Get(), (*kinds)[group], ids);
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kEventGroupStepD);
    }
}

#include "Game/Fishing/CannonController.h"

#include <algorithm>
#include <vector>

#include "Game/Fishing/CannonControllerShared.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/TutorialGuide.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(CannonController, MonoSingleton<CannonController>, "Assembly-CSharp.dll", "", "CannonController") {}

void CannonController::Ctor()
{
    PracticeBet = 10;
    SpareSettingA = 10000;
    SpareSettingB = 10000;
    StartSeatIndex = 0;
    StartMinShotCost = 5;
    StartShotCost = 10;
    CannonShared::Construct(this);
}

void CannonController::Awake()
{
    MonoSingleton<CannonController>::Awake();
    CannonShared::Wake(this, StartSeatIndex, StartMinShotCost, StartShotCost);
}

void CannonController::Start()
{
    Scene = RoomSceneController::Instance;
    CannonShared::StartUp(this, TableNames::kPracticeSeatCamera);
    PickCamera = CannonShared::FindCamera(TableNames::kPickCamera);
}

void CannonController::OnSeatFired(Message5* record)
{
    CannonShared::ReplaySeatShot(this, record);
}

// The practice table has no automatic fire: the routine ends at once.
managed::Enumerator CannonController::AutoFireRoutine()
{
    Pressing = false;
    AutoFireRunning = false;
    HoldTime = 0.0f;
    co_return;
}

void CannonController::SetSeatLock(int32_t seat, int32_t fishId, bool clear)
{
    if (!CannonRules::IsSeat(seat))
    {
        CannonShared::LogIgnored("A lock for seat " + std::to_string(seat) + " is ignored: the table has seats 0 to 3");
        return;
    }
    (*LockedFishIds)[seat] = clear ? -1 : fishId;
}

bool CannonController::IsLockableKind(int32_t kind)
{
    return static_cast<uint32_t>(kind) > 1 && kind != 21;
}

void CannonController::SetSeatGun(int32_t seat, int32_t gunId)
{
    CannonShared::SetSeatGun(this, seat, gunId);
}

#define CANNON_CLASS CannonController
#include "Game/Fishing/CannonControllerMembers.inc"
#undef CANNON_CLASS

void CannonController::OnTargetTap()
{
    LockFishAtTouch();
}

void CannonController::AutoAimStep()
{
    Ref<CannonController> keep(this);
    if (!LockNextFish((*LockedFishIds)[SeatIndex]))
        return;
    if (Ref<TutorialGuide> guide = TutorialGuide::Instance)
        guide->BindLockPointerToMask();
}

namespace
{
constexpr int32_t kGuideLockHint = 1580;
constexpr int32_t kGuideHintStep = 5;

void GuideLayerLater(CannonController* self, OrvelEngine::Component* target, TutorialGuideLayer kind)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return;
    self->StartCoroutine(TutorialGuide::SetLayerLater(target->get_gameObject(), static_cast<int32_t>(kind)));
}
} // namespace

void CannonController::GuideLockStep()
{
    Ref<CannonController> keep(this);
    Ref<TutorialGuide> guide = TutorialGuide::Instance;
    Ref<FishManager> fishes = FishManager::Instance;
    if (guide == nullptr || fishes == nullptr)
        return;
    Ref<FishManager::FishMap> map = fishes->get_Fish();
    const int32_t locked = (*LockedFishIds)[SeatIndex];
    Ref<Fish> lockedFish = map->ContainsKey(locked) ? map->get_Item(locked) : nullptr;
    if (SceneHelpers::get_Instance()->get_StepIndex() > kGuideHintStep && guide->hintsEnabled)
    {
        GuideLayerLater(this, lockedFish.Get(), TutorialGuideLayer::Highlight);
        guide->ShowHint(kGuideLockHint);
    }
    if (!guide->pointToFishRequested)
        return;
    std::vector<int32_t> ids;
    for (auto entry : *map)
        ids.push_back(entry.key);
    std::sort(ids.begin(), ids.end());
    if (ids.empty() || (ids.front() == locked && ids.size() < 2))
        return;
    const int32_t next = ids.front() == locked ? ids[1] : ids.front();
    Vector3 point;
    if (CannonShared::FishScreenPoint(this, next, point) && State->IsInViewRect(point))
    {
        GuideLayerLater(this, map->get_Item(next).Get(), TutorialGuideLayer::Highlight);
        SceneHelpers::get_Instance()->MarkFish(next);
        if (lockedFish != nullptr)
        {
            GuideLayerLater(this, lockedFish.Get(), TutorialGuideLayer::Default);
            GuideLayerLater(this, lockedFish->LockMarker.Get(), TutorialGuideLayer::Default);
        }
    }
    guide->pointToFishRequested = false;
}

void CannonController::GuideTargetSwitched()
{
    Ref<TutorialGuide> guide = TutorialGuide::Instance;
    if (guide == nullptr || !OrvelEngine::Object::op_Implicit(guide->thirdPointer.Get()) ||
        guide->thirdPointer->get_activeSelf())
        return;
    if (OrvelEngine::Object::op_Implicit(guide->lockPointer.Get()))
        guide->lockPointer->SetActive(false);
    guide->thirdPointer->SetActive(true);
    guide->BindLockPointerToMask();
}

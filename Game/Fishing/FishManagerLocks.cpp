// Seat locks on fish: the lock markers and the best target for automatic locking.
#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/LockLine.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using OrvelEngine::Transform;

ORVEL_DEFINE_CLASS(FishValueComparer, System::Object, "Assembly-CSharp.dll", "", "FishValueComparer") {}

namespace
{
constexpr int32_t kLocksScenePractice = 4;
constexpr int32_t kLocksDropLast = 4;

bool LocksLockable(int32_t kind, bool practice)
{
    return kind != 0 && kind != 1 && kind != 21 && (practice || kind != 18);
}

Ref<managed::Array<int32_t>> LocksSeatLocks(int32_t sceneState)
{
    if (sceneState == kLocksScenePractice)
        return CannonController::Instance != nullptr ? CannonController::Instance->LockedFishIds : nullptr;
    return CannonControllerAlt::Instance != nullptr ? CannonControllerAlt::Instance->LockedFishIds : nullptr;
}
// The lock line of the live cannon controller's seat; null for a seat outside the table or a seat without one.
Ref<LockLine> LocksSeatLine(int32_t seat)
{
    if (seat < 0 || seat > 3)
        return nullptr;
    Ref<managed::Array<OrvelEngine::GameObject>> lines;
    if (GameState::get_Instance()->get_SceneState() == kLocksScenePractice)
        lines = CannonController::Instance != nullptr ? CannonController::Instance->LockLines : nullptr;
    else
        lines = CannonControllerAlt::Instance != nullptr ? CannonControllerAlt::Instance->LockLines : nullptr;
    if (lines == nullptr)
        return nullptr;
    Ref<OrvelEngine::GameObject> holder = (*lines)[seat];
    if (!OrvelEngine::Object::op_Implicit(holder.Get()))
        return nullptr;
    return holder->GetComponent<LockLine>();
}
} // namespace

int32_t FishValueComparer::Compare(Fish* a, Fish* b)
{
    if (a->Multiplier != b->Multiplier)
        return a->Multiplier > b->Multiplier ? -1 : 1;
    const int32_t lastA = a->DropCode == kLocksDropLast ? 1 : 0;
    const int32_t lastB = b->DropCode == kLocksDropLast ? 1 : 0;
    return lastA - lastB;
}

Ref<Fish> FishManager::FindBestTarget(int32_t excludedFishId)
{
    const bool practice = GameState::get_Instance()->get_SceneState() == kLocksScenePractice;
    // The first fish the comparer's order would give: one pass, nothing allocated.
    // Borrowed where the map holds them, which nothing changes during the pass; only the best is counted.
    Fish* best = nullptr;
    fish->VisitInPlace([&](int32_t id, const Ref<Fish>& held) {
        Fish* one = held.Get();
        if (id == excludedFishId || !LocksLockable(managed::NullCheck(one)->Kind, practice))
            return;
        if (best == nullptr || FishValueComparer::Compare(one, best) < 0)
            best = one;
    });
    return Ref<Fish>(best);
}

void FishManager::LockFish(int32_t seat, int32_t fishId, bool clear)
{
    HandlerCalls::Record("FishManager.LockFish");
    Ref<Fish> target;
    if (!fish->TryGetValue(fishId, target))
        return;
    Ref<Transform> marker = target->get_transform()->Find(ORVEL_STR(TableNames::kFishLockMarker));
    if (!OrvelEngine::Object::op_Implicit(marker.Get()))
        return;
    SetLockLine(seat, fishId, clear);
    if (!clear)
    {
        marker->get_gameObject()->SetActive(true);
        return;
    }
    // Another seat may still hold the fish: its marker stays.
    Ref<managed::Array<int32_t>> locks = LocksSeatLocks(GameState::get_Instance()->get_SceneState());
    if (locks != nullptr)
        for (int32_t other = 0; other < locks->get_Length(); ++other)
            if ((*locks)[other] == fishId)
                return;
    marker->get_gameObject()->SetActive(false);
}

void FishManager::SetLockLine(int32_t seat, int32_t fishId, bool clear)
{
    Ref<LockLine> line = LocksSeatLine(seat);
    if (line == nullptr)
        return;
    if (clear)
    {
        line->SetTarget(nullptr);
        return;
    }
    Ref<Fish> target;
    if (!fish->TryGetValue(fishId, target))
        return;
    Ref<Transform> marker = target->get_transform()->Find(ORVEL_STR(TableNames::kFishLockMarker));
    if (OrvelEngine::Object::op_Implicit(marker.Get()))
        line->SetTarget(target.Get());
}
